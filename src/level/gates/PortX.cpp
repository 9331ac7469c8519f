/*
 * Turns a member's touch into one change of the crowd's size. OnCollisionWithMan first closes the
 * gate, or its whole pair, and then ProcessMan applies the arithmetic. Multiplying and dividing
 * become a difference from the current count, because the crowd is changed through IncreCrowed and
 * DecreCrowed.
 */
#include "level/gates/PortX.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "audio/AudioMananger.h"
#include "crowd/CrowedCtrl.h"
#include "seams/Seams.h"
#include "level/gates/Item2Port.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr glm::vec3 kLabelPosition{0.0f, 0.0f, -0.1f};

// Crowd operations take an int; a product beyond the int range is held at its edge.
int ClampToInt(int64_t amount) {
  return static_cast<int>(std::clamp<int64_t>(amount, INT_MIN, INT_MAX));
}

void Play(std::string_view sound) {
  if (AudioMananger* audio = AudioMananger::Ins) audio->PlaySound(sound);
}

}  // namespace

std::string PortX::GetText() const { return std::string(TypePortPrefix(typePort)) + std::to_string(value); }

void PortX::Start() {
  if (engine::TextLabel* label = tex.get()) {
    label->text = GetText();
    label->transform().SetLocalPosition(kLabelPosition);
  }
}

void PortX::OnCollisionWithMan(Man&) {
  Item2Port* pair = rootPort.get();
  if (!pair) {
    gameObject().SetActive(false);
    TurnOff();
    ProcessMan();
    return;
  }
  if (!pair->activeObs) return;  // the other gate was taken already
  // The pair is closed before the crowd changes, so members arriving later stop at the check
  // above.
  pair->TurnOffActivePort();
  PortX* taken = pair->portDicre.get() == this ? pair->portDicre.get() : pair->portIncre.get();
  if (taken) taken->gameObject().SetActive(false);
  TurnOff();
  ProcessMan();
}

void PortX::ProcessMan() {
  Seams::Get().device->Vibration(false);
  CrowedCtrl* crowd = CrowedCtrl::Ins;
  const int64_t n = crowd ? crowd->GetAmountmanCurr() : 0;
  switch (typePort) {
    case TypePort::Plus:
      Play("PortRight");
      if (crowd) crowd->IncreCrowed(value);
      break;
    case TypePort::Apart:
      Play("PortWrong");
      if (crowd) crowd->DecreCrowed(value);
      break;
    case TypePort::Multi:
      if (value != 0) {
        Play("PortRight");
        // The crowd already holds n, so only the difference is added: 10 members through X3 gain
        // 10 * 3 - 10 = 20. The 64-bit product cannot wrap before it is clamped.
        if (crowd) crowd->IncreCrowed(ClampToInt(n * value - n));
      } else {
        Play("PortWrong");
        if (crowd) crowd->DecreCrowed(ClampToInt(n));
      }
      break;
    case TypePort::Divide: {
      Play("PortWrong");
      // Truncating division; a divisor of 0 leaves nobody.
      const int64_t quotient = value == 0 ? 0 : n / value;
      // Removes all but the quotient: 10 members through :3 keep 3, so 7 go.
      if (crowd) crowd->DecreCrowed(ClampToInt(n - quotient));
      break;
    }
  }
}

