#pragma once
// A one-line text field. Pressing it selects it and starts editing; typed text (TextInputQueue)
// is appended, Backspace removes the last character, and Return, or pressing anywhere else,
// ends the edit and invokes onEndEdit with the text. `textComponent` shows the text,
// `placeholder` shows while it is empty.
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class InputField : public Component,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ITextInputHandler {
  ENGINE_COMPONENT(InputField)

 public:
  bool interactable = true;
  int characterLimit = 0;  // code points; 0 = no limit
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  InputField() = default;
  // Copies keep the settings, the references and the text; focus starts off.
  void Fields(auto& v) { v(interactable, characterLimit, textComponent, placeholder, onValueChanged, onEndEdit, text_); }

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the limit) without invoking any event.
  void SetTextWithoutNotify(std::string value);
  // Replaces the text and invokes onValueChanged when it changed.
  void SetText(std::string value);
  bool isFocused() const { return focused_; }

  void OnEnable() override { Refresh(); }
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(std::string_view utf8) override;
  void OnEditKey(Key key) override;

 private:
  void EndEdit();
  void Refresh();

  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
