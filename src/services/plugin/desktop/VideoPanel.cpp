/*
 * Plays a pretend video as a full-screen panel and reports through a callback whether it was
 * watched to the end. Open builds the objects and fills in the panel's fields, Update decides by
 * mode when to stop, and Finish destroys the canvas and calls back.
 */
#include "services/plugin/desktop/VideoPanel.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UiBuilder.h"

using engine::UiBuilder;

VideoPanel* VideoPanel::Open(const std::string& title, DesktopAnswers::Video mode, float seconds, Ended ended) {
  const glm::vec2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  engine::GameObject* canvas = UiBuilder::Canvas("VideoPanel", 1000, screen, 0.0f);
  engine::DontDestroyOnLoad(canvas);
  engine::GameObject* backdrop = UiBuilder::Panel("Video", &canvas->transform(), screen, {0.05f, 0.05f, 0.08f, 1.0f});
  UiBuilder::Stretch(*backdrop->GetComponent<engine::RectTransform>());
  UiBuilder::Label("Title", &backdrop->transform(), title, 48, {screen.x, 120});
  engine::Button* close = UiBuilder::ButtonWithLabel(kCloseButton, &backdrop->transform(), "X", {120, 120});
  UiBuilder::Pin(*close->gameObject().GetComponent<engine::RectTransform>(), {1, 1}, {-30, -30}, {120, 120});

  VideoPanel* panel = canvas->AddComponent<VideoPanel>();
  panel->mode_ = mode;
  panel->seconds_ = seconds;
  panel->ended_ = std::move(ended);
  // The listener holds a Ref and tests it, so a click that comes after the panel is gone does
  // nothing.
  close->onClick.AddListener([self = engine::Ref<VideoPanel>(panel)] {
    if (VideoPanel* live = self.get()) live->Close();
  });
  return panel;
}

void VideoPanel::Update() {
  if (done_) return;
  switch (mode_) {
    case DesktopAnswers::Video::Watch: Finish(true); return;
    case DesktopAnswers::Video::Close:
    // ShowVideo opens no panel for None; one opened that way ends as not watched.
    case DesktopAnswers::Video::None: Finish(false); return;
    case DesktopAnswers::Video::Play: break;
  }
  // Unscaled time lets the video run on while game time is stopped.
  elapsed_ += engine::Time::unscaledDeltaTime();
  if (elapsed_ >= seconds_) Finish(true);
}

void VideoPanel::Finish(bool watched) {
  if (done_) return;
  done_ = true;
  // Moved to a local so that the call below does not depend on the panel, which has been handed to
  // Destroy by then.
  Ended ended = std::move(ended_);
  engine::Destroy(&gameObject());
  if (ended) ended(watched);
}
