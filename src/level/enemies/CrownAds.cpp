/*
 * Builds the whole neutral crowd in Awake, from rings through members to colour and skin, and
 * later hands it to the player's crowd through ActiveJoin.
 */
#include "level/enemies/CrownAds.h"

#include "crowd/encounters/CrowdEncounters.h"
#include "flow/content/Tuning.h"
#include "platform/core/Log.h"
#include "platform/time/Random.h"
#include "seams/Seams.h"

namespace {

constexpr int kSkinCount = 9;  // skins 0..8

}  // namespace

// The order matters: slots must exist before IncreCrowed fills them, and members before the skin
// is given out. The first rings are sized by the edited amountEnemy, which the random draw then
// replaces.
void CrownAds::Awake() {
  if (IAds* ads = Seams::Get().ads.provider()) gameObject().SetActive(ads->GetStatusReward() == 1);
  else engine::Debug::LogError(gameObject().name() + ": the reward status could not be asked (no ad manager)");
  if (Man* memberTemplate = objMan.get()) memberTemplate->gameObject().SetActive(false);
  AddRingsForAmount();
  const float templateRadius = objCircleMan ? objCircleMan->radius : 0.0f;
  AddRing(0, 1, templateRadius);
  AddRing(1, cAmountPerCircleMan, templateRadius);
  const Tuning::AdCrowd& tuning = Tuning::Get().adCrowd;
  // The upper bound is exclusive, hence the + 1 to make mostMembers reachable.
  amountEnemy = engine::Random::Range(tuning.fewestMembers, tuning.mostMembers + 1);
  IncreCrowed(amountEnemy);
  k = GetAmountmanCurr() - 1;
  PlayAnim(TypeAnimLitte::Idle);
  OnApplyColor();
  skin_ = engine::Random::Range(0, kSkinCount);
  for (const engine::Ref<Man>& entry : allMan)
    if (Man* man = entry.get()) man->OpenSkin(skin_);
  PlayAnim(TypeAnimLitte::Idle);
}

// Without a player crowd only the animation changes.
void CrownAds::ActiveJoin() {
  PlayAnim(TypeAnimLitte::Run);
  if (CrowedCtrl* player = crownCtrl()) CrowdEncounters::JoinAds(*player, *this);
}
