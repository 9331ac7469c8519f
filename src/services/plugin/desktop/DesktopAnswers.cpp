/*
 * Turns an exact, lower-case word into a Video; any other text leaves `video` as it was.
 */
#include "services/plugin/desktop/DesktopAnswers.h"

bool DesktopAnswers::ParseVideo(std::string_view text, Video& video) {
  if (text == "play") video = Video::Play;
  else if (text == "watch") video = Video::Watch;
  else if (text == "close") video = Video::Close;
  else if (text == "none") video = Video::None;
  else return false;
  return true;
}
