/*
 * Keeps one line of UTF-8 text and takes keyboard input only while focused. Selection gives the
 * focus, typed text and Backspace both go through SetText, and Return or deselection ends the
 * edit. SetText cuts, stores and refreshes before it notifies, so listeners find the new text in
 * place.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

int CodePoints(std::string_view utf8) {
  int count = 0;
  for (unsigned char c : utf8) count += IsContinuation(c) ? 0 : 1;
  return count;
}

// The first `limit` code points of `utf8`.
std::string_view Cut(std::string_view utf8, int limit) {
  // Counts lead bytes and stops at the first one past the limit, so a code point is never split.
  int seen = 0;
  for (size_t i = 0; i < utf8.size(); ++i)
    if (!IsContinuation(static_cast<unsigned char>(utf8[i])) && seen++ == limit) return utf8.substr(0, i);
  return utf8;
}

}  // namespace

void InputField::SetTextWithoutNotify(std::string value) {
  text_ = characterLimit > 0 ? std::string(Cut(value, characterLimit)) : std::move(value);
  Refresh();
}

void InputField::SetText(std::string value) {
  // Compared after the cut: text cut back to the old value invokes nothing.
  const std::string before = text_;
  SetTextWithoutNotify(std::move(value));
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::OnSelect() { focused_ = interactable && GroupsAllowInteraction(gameObject()); }

void InputField::OnDeselect() { EndEdit(); }

void InputField::OnTextInput(std::string_view utf8) {
  if (!focused_) return;
  std::string typed;
  for (char c : utf8)
    if (c != '\n' && c != '\r' && c != '\t') typed.push_back(c);  // one line
  // Room left: a limit of 5 with "abc" stored takes "xyz" as "xy".
  if (characterLimit > 0) typed = std::string(Cut(typed, characterLimit - CodePoints(text_)));
  if (typed.empty()) return;
  SetText(text_ + typed);
}

void InputField::OnEditKey(Key key) {
  if (!focused_) return;
  if (key == Key::Backspace && !text_.empty()) {
    // Steps back to the lead byte: in "aé", 3 bytes, end goes from 2 to 1 and "a" remains.
    size_t end = text_.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end]))) --end;
    SetText(text_.substr(0, end));
  } else if (key == Key::Return) {
    // Focus is off before the selection is cleared, so an OnDeselect that follows does not invoke
    // onEndEdit again.
    EndEdit();
    if (EventSystem* events = EventSystem::current(); events && events->currentSelectedGameObject() == &gameObject())
      events->SetSelectedGameObject(nullptr);
  }
}

void InputField::EndEdit() {
  if (!focused_) return;
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::Refresh() {
  if (Text* shown = textComponent.get()) shown->text = text_;
  if (Graphic* hint = placeholder.get()) hint->SetEnabled(text_.empty());
}

}  // namespace engine
