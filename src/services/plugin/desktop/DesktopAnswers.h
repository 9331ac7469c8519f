#pragma once
// What the desktop stand-in answers, settable from the command line and by tests.
#include <optional>
#include <string>
#include <string_view>

struct DesktopAnswers {
  // How a video (interstitial or rewarded) goes once it is asked for.
  enum class Video {
    Play,   // the panel plays for videoSeconds; the close button ends it early (not watched)
    Watch,  // the panel ends at its next frame, watched to the end
    Close,  // the panel ends at its next frame, closed early
    None,   // no video is available: the show calls answer false, the status 0
  };
  Video video = Video::Play;
  float videoSeconds = 3.0f;  // unscaled seconds a played video lasts
  // The reply to the ad-configuration request: nullopt sends the failure message instead.
  std::optional<std::string> adConfigReply = std::string("4,4-4,4-4,4-103-60-0,1-1,0");
  bool rebooted = false;     // what getReboot answers
  // Pixels of the bottom strip on a 1080 x 1920 screen; like a phone's banner it takes the same
  // share of any other screen (scaled as the canvas is, by the smaller of the two ratios).
  int bannerHeight = 150;

  // "play", "watch", "close", "none"; false for anything else.
  static bool ParseVideo(std::string_view text, Video& video);
};
