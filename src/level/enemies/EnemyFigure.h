#pragma once
// The body of every figure that stands on the track against the player: members of enemy and
// neutral crowds, lone figures and chasers. It has the parts of a crowd member (stick-man body,
// the member animator, a navigation agent, the skin objects) so that it can become one when the
// player's crowd recruits it, but its collider is a trigger on the figures' own layer: it
// notices crowd members, and figures of one crowd do not notice each other.
//
// Crowd figures stand mirrored on z (they face the approaching crowd); recruiting mirrors them
// back. The renderer draws nothing mirrored well, so the body and skins of a mirrored figure sit
// on a child ("Body") whose own mirror on x turns the pair into a half turn; when the figure is
// recruited the child takes scale 1 again.
#include "crowd/Man.h"
#include "platform/graphics/Material.h"
#include "platform/scene/GameObject.h"

// The physics layer of figures that are not (yet) crowd members.
inline constexpr int kEnemyFigureLayer = 9;

struct EnemyFigureSettings {
  float speed = 6.0f;             // walking speed in fights and chases
  bool agent = true;              // false: moved by tweens only (chasers)
  bool mirrored = true;           // local scale z = -1
  float triggerRadius = 0.25f;    // reaches a crowd member the agents keep at their distance
  float triggerHeight = 1.1f;
};

// Gives `object` the figure's parts and a Man (returned), with `material` on its body. Puts the
// object on kEnemyFigureLayer and makes that layer ignore itself in the current world.
Man* BuildEnemyFigure(engine::GameObject& object, const engine::MaterialRef& material,
                      const EnemyFigureSettings& settings = {});
// Only the look and the trigger of a figure (no Man, no agent, no skins): a chaser's body.
void BuildFigureBody(engine::GameObject& object, const engine::MaterialRef& material,
                     const EnemyFigureSettings& settings = {});

// The figure's collider and agent become a crowd member's: a plain collider of the member size
// and the members' agent settings; a mirrored figure's body child takes scale 1 (the caller then
// mirrors the figure back).
void BecomeCrowdMemberBody(engine::GameObject& figure);
