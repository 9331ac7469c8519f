/*
 * Carries a rewarded video from the offer to its end for the objects that give rewards. Offer
 * starts the video and logs the event; the object's callback then passes each state to
 * FollowVideo, which freezes the game or sets it going again.
 */
#include "level/enemies/RewardOffer.h"

#include "audio/AudioMananger.h"
#include "flow/GameMananger.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "seams/Seams.h"
#include "ui/notices/TxtNotification.h"

namespace reward_offer {

void Offer(DelegateShowAdsCb callback, const std::string& eventName) {
  Seams& home = Seams::Get();
  if (!home.ads->ShowGift(std::move(callback), -1)) Toast(kNoVideo);
  const int level = engine::PlayerPrefs::GetInt(GameMananger::KEY_LEVEL, 0);
  home.device->LogFirEventSelectContent(eventName, "Level " + std::to_string(level));
}

void PauseForVideo() {
  engine::Time::SetTimeScale(0.0f);
  if (AudioMananger* audio = AudioMananger::Ins) audio->ActiveSound(false);
}

void ResumeAfterVideo() {
  // Time returns to exactly 1, not to the scale in force before the pause.
  engine::Time::SetTimeScale(1.0f);
  if (AudioMananger* audio = AudioMananger::Ins) audio->ActiveSound(AudioMananger::isSound());
}

void Toast(const std::string& message) {
  if (TxtNotification* toast = TxtNotification::Instance.get()) toast->Initialized(message);
  else engine::Debug::Log(message);
}

void FollowVideo(int state, bool offered) {
  switch (state) {
    case IAds::ADS_S_WILL_SHOW_C:
      PauseForVideo();
      break;
    case IAds::ADS_S_COM_C:
      ResumeAfterVideo();
      break;
    case IAds::ADS_S_NOT_COM_C:
      ResumeAfterVideo();
      // With `offered` false the game still resumes, but no toast appears.
      if (offered) Toast(kNotWatched);
      break;
    default:
      break;
  }
}

}  // namespace reward_offer
