#pragma once
// The flying coins: a fixed pool of coin icons that burst out of a point of the screen and fly
// to the coin counter, with one "GemUI" sound per burst. Changes no balance: callers add the
// coins first and ask for the flight afterwards. Positions are world positions of the screen
// canvas (screen pixels). Icons fly on unscaled time, so they move while the game is paused.
//
// The pool never grows: a request for more icons than are idle flies the idle ones and skips the
// rest. Main thread only.
#include <deque>
#include <functional>

#include <glm/vec3.hpp>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Ease.h"

class CoinsManager : public engine::Component {
  ENGINE_COMPONENT(CoinsManager)

 public:
  static CoinsManager* Ins;

  engine::Ref<engine::GameObject> animatedCoinPrefab;  // the coin icon template
  engine::Ref<engine::Transform> target;               // the counter icon: the flights' target
  int maxCoins = 20;
  float minAnimDuration = 0.5f, maxAnimDuration = 0.9f;  // flight to the counter, seconds
  engine::Ease easeType = engine::Ease::InQuad;
  float minMove = 0.2f, maxMove = 0.4f;  // burst, seconds
  engine::Ease easeTypeMove = engine::Ease::OutQuad;
  float spread = 120.0f;  // half-width of the burst square, canvas pixels

  glm::vec3 targetPosition{0.0f};  // target of the latest batch
  int count = 0;                   // icons of the latest batch that have arrived

  CoinsManager() = default;
  void Fields(auto& v) {
    v(animatedCoinPrefab, target, maxCoins, minAnimDuration, maxAnimDuration, easeType, minMove, maxMove, easeTypeMove, spread);
  }

  // Runs `actionEnd` at once (so the counter shows the new balance while the icons fly), then
  // bursts up to `amount` icons around `posInit` and flies each to the batch target.
  // `costPreAmount` has no effect. O(amount).
  void AddCoins(int amount, int costPreAmount, glm::vec3 posTarget, glm::vec3 posInit,
                std::function<void()> actionEnd = {});
  // As AddCoins, but each icon flies straight to the target in 0.45 s, without burst or sound.
  void AddCoins2(int amount, int costPreAmount, glm::vec3 posTarget, glm::vec3 posInit,
                 std::function<void()> actionEnd = {});
  // Records the instance and fills the pool.
  void Init();
  // Makes maxCoins inactive copies of the icon under this object.
  void PrepareCoins();

  // Position of the counter icon (the origin when there is none).
  glm::vec3 TargetPosition() const;
  int idleCoins() const { return static_cast<int>(coinsQueue.size()); }
  // Bursts whose sound has played since start.
  int burstSounds() const { return burstSounds_; }

  void Start() override { Init(); }
  void OnDestroy() override;

 private:
  struct Batch {
    bool soundPlayed = false;
  };
  engine::GameObject* TakeIcon(glm::vec3 start);
  void FlyHome(engine::Ref<engine::GameObject> icon, std::shared_ptr<Batch> batch);
  void Arrive(const engine::Ref<engine::GameObject>& icon, const std::shared_ptr<Batch>& batch);

  std::deque<engine::Ref<engine::GameObject>> coinsQueue;
  bool prepared_ = false;
  int burstSounds_ = 0;
};
