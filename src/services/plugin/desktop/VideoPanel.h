#pragma once
// The desktop stand-in's simulated video: a full-screen panel that "plays" for a few seconds
// of unscaled time (the game's time may stand still meanwhile) with a close button
// "BtnCloseVideo". Reaching the end counts as watched; the close button, pressed earlier,
// ends it not watched. The panel destroys itself once it has answered.
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "services/plugin/desktop/DesktopAnswers.h"

class VideoPanel final : public engine::Component {
  ENGINE_COMPONENT_NOCOPY(VideoPanel)
 public:
  using Ended = std::function<void(bool watched)>;
  static constexpr const char* kCloseButton = "BtnCloseVideo";

  // Opens a panel over everything, in the persistent scene. `title` names the kind of video.
  static VideoPanel* Open(const std::string& title, DesktopAnswers::Video mode, float seconds, Ended ended);

  void Update() override;
  void Close() { Finish(false); }
  float remaining() const { return seconds_ - elapsed_; }

 private:
  void Finish(bool watched);

  DesktopAnswers::Video mode_ = DesktopAnswers::Video::Play;
  float seconds_ = 3.0f;
  float elapsed_ = 0.0f;
  bool done_ = false;
  Ended ended_;
};
