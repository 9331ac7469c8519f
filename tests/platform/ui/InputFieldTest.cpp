/*
 * Checks text entry along its whole path: a click focuses the field, text and keys are queued, and
 * a frame delivers them. The constructor puts the field at the centre and a second image 500 units
 * below it, which is where a test presses to leave the field. Finished edits are collected in
 * ended.
 */
#include <gtest/gtest.h>

#include "platform/ui/InputField.h"
#include "platform/ui/TextInputQueue.h"
#include "platform/ui/UiFixture.h"

using namespace engine;

namespace {

class InputFieldTest : public UiFixture {
 protected:
  InputFieldTest() {
    GameObject* canvas = MakeCanvas();
    MakeImage("Elsewhere", canvas, {0, -500}, {200, 200});
    GameObject* box = MakeImage("Level", canvas, {0, 0}, {400, 80});
    Text* shown = UiBuilder::Label("Text", &box->transform(), "", 40, {400, 80});
    Text* hint = UiBuilder::Label("Hint", &box->transform(), "level...", 40, {400, 80});
    field = box->AddComponent<InputField>();
    field->textComponent = Ref<Text>(shown);
    field->placeholder = Ref<Graphic>(hint);
    field->onEndEdit.AddListener([this](const std::string& text) { ended.push_back(text); });
  }
  void Type(std::string_view text) {
    TextInput::Queue().Push(text);
    Frames(1);
  }
  // Inside this class plain Key means this method, hence the qualified parameter type. In
  // Key(Key::Return) the name before :: is looked up only among types and namespaces, so it still
  // finds the enum.
  void Key(engine::Key key) {
    world.inputQueue().KeyPress(key);
    Frames(1);
  }
  InputField* field = nullptr;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndReturnEndsTheEdit) {
  Type("12");
  EXPECT_EQ(field->text(), "");  // not focused yet

  EXPECT_FALSE(events->WantsTextInput());
  Click(At({0, 0}));
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(events->WantsTextInput());
  Type("1");
  // The newline is consumed without becoming part of the text.
  Type("7\n");
  EXPECT_EQ(field->text(), "17");
  EXPECT_EQ(field->textComponent->text, "17");
  EXPECT_FALSE(field->placeholder->enabled());
  Key(Key::Return);
  EXPECT_EQ(ended, (std::vector<std::string>{"17"}));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharactersAndPressingElsewhereEndsTheEdit) {
  Click(At({0, 0}));
  Type("a\xC3\xA9");  // "aé"
  Key(Key::Backspace);
  EXPECT_EQ(field->text(), "a");
  Key(Key::Backspace);
  // One press more than there are characters: on an empty field it must do nothing.
  Key(Key::Backspace);
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(field->placeholder->enabled());
  Type("5");
  Click(At({0, -500}));
  EXPECT_EQ(ended, (std::vector<std::string>{"5"}));
}

TEST_F(InputFieldTest, CharacterLimitCountsCodePoints) {
  field->characterLimit = 3;
  Click(At({0, 0}));
  // Seven bytes but five code points, cut to three. The escape \xA9 ends at x because x is not a
  // hex digit; a letter from a to f would be swallowed by it.
  Type("\xC3\xA9\xC3\xA9xyz");
  EXPECT_EQ(field->text(), "\xC3\xA9\xC3\xA9x");
  field->SetTextWithoutNotify("abcdef");
  EXPECT_EQ(field->text(), "abc");
}

}  // namespace
