/*
 * Runs one scene load at a time as a small state machine: LoadScence records the request and shows
 * the popup, then Update runs one step a frame until Close hides it. The steps share the async
 * handle and hand over through actionUpdate, so a change of step takes effect in the next frame. A
 * failure found while starting or following the load goes through Fail, which may request the
 * active scene again.
 */
#include "flow/loading/PopUpLoading.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/UiBuilder.h"
#include "seams/Seams.h"

using engine::UiBuilder;

namespace {
// Above every game canvas and popup menu: nothing is tapped through a loading screen.
constexpr int kSortOrder = 900;
const glm::vec4 kBackground{0.10f, 0.14f, 0.24f, 1.0f};
const glm::vec4 kTrack{0.05f, 0.07f, 0.12f, 1.0f};
const glm::vec4 kBar{0.35f, 0.85f, 0.45f, 1.0f};
}  // namespace

void PopUpLoading::Awake() {
  if (RegisterInstance(true)) Seams::Get().loading.Plug(*this);
}

void PopUpLoading::OnDestroy() { Seams::Get().loading.Unplug(*this); }

void PopUpLoading::Update() {
  switch (actionUpdate) {
    case Step::None: break;
    case Step::Start: StepStart(); break;
    case Step::Follow: StepFollow(); break;
    case Step::Finish: StepFinish(); break;
    case Step::FadeOut: StepFadeOut(); break;
  }
}

void PopUpLoading::SetFill(float amount) {
  if (process) process->fillAmount = amount;
}

void PopUpLoading::LoadScence(const std::string& name, std::function<void()> completeLoading, float delay) {
  // A load still under way is replaced: it must not activate later nor hold back the new one.
  if (async && !async->isDone()) async->Cancel();
  async.reset();
  name_ = name;
  returning_ = false;
  completeLoading_ = std::move(completeLoading);
  delay_ = delay;
  if (canvasGroup) canvasGroup->alpha = 1.0f;
  SetFill(0.0f);
  // The load itself is requested by StepStart in an Update, so the object has to be active for
  // anything to happen.
  gameObject().SetActive(true);
  actionUpdate = Step::Start;
}

void PopUpLoading::StepStart() {
  async = engine::World::Current().scenes().LoadSceneAsync(name_);
  if (!async) {  // not in the build list: the manager has said so
    Fail();
    return;
  }
  if (canvasGroup) canvasGroup->alpha = 1.0f;
  async->allowSceneActivation = false;
  actionUpdate = Step::Follow;
}

void PopUpLoading::StepFollow() {
  if (async->failed()) {
    // Its content could not be read: let the manager drop it (it logs why).
    async->allowSceneActivation = true;
    Fail();
    return;
  }
  const float progress = async->progress();
  // Progress 0 shows 0.2 and progress 0.9 shows 0.9 * 0.5 + 0.2 = 0.65, which leaves StepFinish
  // the rest to climb.
  SetFill(std::min(std::max(progress * 0.5f, 0.0f), 0.8f) + 0.2f);
  if (progress >= 0.9f) actionUpdate = Step::Finish;
}

void PopUpLoading::StepFinish() {
  float fill = process ? process->fillAmount : 1.0f;
  // delay_ is a rate, so a larger value waits less: from 0.65, a delay of 1 takes 0.35 s and 2
  // takes 0.175 s. Without a bar image the fill counts as 1 and the hold ends at once.
  fill = std::min(1.0f, fill + delay_ * engine::Time::unscaledDeltaTime());
  SetFill(fill);
  if (fill < 1.0f) return;
  async->allowSceneActivation = true;
  // Set before the callback runs, so that a LoadScence made inside it can put the step back to
  // Start without being overwritten here.
  actionUpdate = Step::FadeOut;
  // The action may start another load, which then replaces this one.
  std::function<void()> complete = std::move(completeLoading_);
  completeLoading_ = nullptr;
  if (complete) complete();
}

void PopUpLoading::StepFadeOut() {
  if (!async->isDone()) return;
  float alpha = canvasGroup ? canvasGroup->alpha : 0.0f;
  alpha = std::max(0.0f, alpha - 3.0f * engine::Time::unscaledDeltaTime());
  if (canvasGroup) canvasGroup->alpha = alpha;
  if (alpha == 0.0f) Close();
}

void PopUpLoading::Fail() {
  const engine::Scene& current = engine::World::Current().scenes().GetActiveScene();
  // Worked out before the new request replaces name_. There is no way back when this load was
  // itself the return, when the active scene has index 0, or when it is the very scene that
  // failed.
  const bool goBack = !returning_ && current.buildIndex() > 0 && current.name() != name_;
  const std::string back = current.name();
  Close();
  if (!goBack) return;
  LoadScence(back, {}, delay_);
  // Set after the call because LoadScence clears it; StepStart runs later, so a second failure
  // already sees it.
  returning_ = true;
}

void PopUpLoading::Close() {
  actionUpdate = Step::None;
  // After a failure the callback is dropped without running; after a normal end StepFinish has
  // already moved it out.
  completeLoading_ = nullptr;
  async.reset();
  gameObject().SetActive(false);
  SetFill(0.0f);
}

PopUpLoading* PopUpLoading::Create() {
  engine::GameObject* canvas = UiBuilder::Canvas("PopUpLoading", kSortOrder, {1080, 1920}, 0.5f);
  auto* group = canvas->AddComponent<engine::CanvasGroup>();
  engine::GameObject* background = UiBuilder::Object("Background", &canvas->transform());
  UiBuilder::Stretch(*background->GetComponent<engine::RectTransform>());
  UiBuilder::AddImage(*background, "", kBackground);
  UiBuilder::Label("Caption", &canvas->transform(), "Loading...", 64, {800, 100});
  engine::GameObject* track = UiBuilder::Object("Track", &canvas->transform(), {760, 44});
  UiBuilder::Pin(*track->GetComponent<engine::RectTransform>(), {0.5f, 0.5f}, {0, -120}, {760, 44});
  UiBuilder::AddImage(*track, "panel", kTrack);
  // 20 units narrower and 16 lower than the track, which leaves a rim of 10 at the sides and 8
  // above and below.
  engine::GameObject* bar = UiBuilder::Object("Process", &track->transform(), {740, 28});
  engine::UiImage* fill = UiBuilder::AddImage(*bar, "panel", kBar);
  fill->type = engine::UiImage::Type::Filled;
  fill->fillMethod = engine::UiImage::FillMethod::Horizontal;
  fill->fillAmount = 0.0f;

  auto* popup = canvas->AddComponent<PopUpLoading>();
  popup->process = fill;
  popup->canvasGroup = group;
  canvas->SetActive(false);
  return PopUpLoading::Instance();
}
