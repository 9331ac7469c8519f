#pragma once
// How crowd members look and move on screen: the animator controllers of a member and of the
// giant, and the skin accessories worn on the head.
#include <memory>
#include <vector>

#include "crowd/AccessoryLook.h"
#include "crowd/Man.h"
#include "platform/anim/AnimatorController.h"
#include "platform/graphics/Renderers.h"
#include "platform/scene/GameObject.h"

// Member: bool "Run"; states "Idle" (default) and "Run". Compiled once, shared.
std::shared_ptr<const engine::AnimatorController> MemberController();
// Giant: bools "Run", "Fight", "Happy", "Die"; states "Idle", "Run", "Fight" (its event
// "DoDamage" lands a blow once per cycle), "Happy" and "Die". Happy and Die win over Fight and
// end the blows. Compiled once, shared.
std::shared_ptr<const engine::AnimatorController> GiantController();

// The accessory of every skin, in skin-number order: the skin catalogue's looks
// (content/skins/skins.json) when it can be read, else nine plain hats in nine colours (the
// failure is logged once per call). One material per look.
std::shared_ptr<const AccessoryLooks> LoadAccessoryLooks();

// Gives `man` its one accessory: a hidden child of `wearer` (the object that carries the body)
// that Man::OpenSkin dresses as the shown skin, with the looks of LoadAccessoryLooks.
void BuildSkinAccessory(engine::GameObject& wearer, Man& man);
