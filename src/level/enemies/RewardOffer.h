#pragma once
// The steps the reward objects share when they offer a rewarded video.
#include <string>

#include "seams/Ads.h"
#include "platform/core/Object.h"

namespace reward_offer {

inline constexpr const char* kNoVideo = "No reward videos, try again later!";
inline constexpr const char* kNotWatched = "You must watch full video to receive this reward.";

// Asks for a video with `callback` (tag -1); shows kNoVideo when none starts. Then sends the
// analytics event `eventName` with "Level <stored level>" (0 when none is stored), shown or not.
void Offer(DelegateShowAdsCb callback, const std::string& eventName);
// While the video plays: the game's time stands still and the gameplay sound is off.
void PauseForVideo();
// After it: time runs again and the sound is as the player set it.
void ResumeAfterVideo();
// The toast with `message` (the debug log when there is no toast object).
void Toast(const std::string& message);
// What every answer to a video does: pause while it shows, resume when it ends; when the
// object that offered it still exists (`offered`), a video not watched to the end is told.
void FollowVideo(int state, bool offered);

// The video callback of `object`: its OnShowGift while it exists; once it is gone (the answer
// may come after a scene change) only the pause and the resume.
template <class T>
DelegateShowAdsCb AnswerTo(T& object) {
  return [self = engine::Ref<T>(&object)](int state, int type, int typeInGame) {
    if (T* live = self.get()) live->OnShowGift(state, type, typeInGame);
    else FollowVideo(state, false);
  };
}

}  // namespace reward_offer
