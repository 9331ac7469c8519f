/*
 * Settles contact with a lone figure by comparing its colour with the crowd's: a match converts
 * the figure in place, anything else costs both sides one.
 */
#include "level/enemies/ManEnemySingle.h"

#include <cmath>

#include "audio/AudioMananger.h"
#include "crowd/CrowedCtrl.h"
#include "crowd/Man.h"
#include "crowd/encounters/CrowdEncounters.h"
#include "level/enemies/EnemyFigure.h"
#include "platform/scene/GameObject.h"

void ManEnemySingle::ResetItem() {
  engine::Transform& figure = transform();
  figure.SetParent(nullptr, true);
  figure.SetLocalScale(glm::vec3(1.0f));
  if (figure.childCount() > 0) figure.GetChild(0)->SetLocalScale(glm::vec3(1.0f));
}

void ManEnemySingle::OnCollisionWithMan(Man& man) {
  CrowedCtrl* crowd = CrowedCtrl::Ins;
  AudioMananger* audio = AudioMananger::Ins;
  Man* figure = gameObject().GetComponent<Man>();
  if (crowd && figure && colorMan == crowd->colorCrowned) {
    engine::Transform& body = transform();
    const glm::vec3 scale = body.localScale();
    // A z scale of -1 becomes positive: (1, 1, -1) ends as (1, 1, 1).
    body.SetLocalScale({scale.x, scale.y, std::abs(scale.y)});
    TurnOff();
    // Only this component goes; the object lives on as a crowd member, so its contact behaviour
    // must not stay with it.
    engine::Destroy(this);
    BecomeCrowdMemberBody(gameObject());
    CrowdEncounters::JointMan(*crowd, *figure);
    figure->ChangeMaterial(crowd->material);
    if (audio) audio->PlaySound("PortRight");
    return;
  }
  if (crowd) crowd->RemoveMan(&man);
  engine::Destroy(&gameObject());
  TurnOff();
  if (audio) audio->PlaySoundDie();
}
