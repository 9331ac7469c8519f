/*
 * Shows a progress bar while the first scene loads, and falls back to later scenes in build order
 * when a load cannot start or fails. Load callbacks only set a target; a coroutine moves the bar
 * towards it once per frame, while Update watches for failure. What follows a successful load is a
 * free function, because this screen has been replaced by then.
 */
#include "flow/loading/Loading.h"

#include <algorithm>

#include "flow/GameMananger.h"
#include "flow/loading/Scenes.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiBuilder.h"
#include "seams/Seams.h"

using engine::UiBuilder;

namespace {
const glm::vec4 kBackground{0.16f, 0.45f, 0.85f, 1.0f};
const glm::vec4 kTrack{0.06f, 0.16f, 0.36f, 1.0f};
const glm::vec4 kBar{1.0f, 0.80f, 0.20f, 1.0f};

// Runs once the first level scene has replaced the first scene (and this screen with it).
void OnFirstSceneActive() {
  // Undoes the HideUILoading call made in Loading::Start.
  Seams::Get().hud->AppearUILoading();
  // When the level manager is already loading the stored level over this scene, the policy is
  // asked for in that scene (the dialogs go with the scene they are shown in).
  if (Seams::Get().loading->IsLoading()) return;
  // An unset key reads as 0, so the dialog appears until a nonzero value is stored.
  if (engine::PlayerPrefs::GetInt(GameMananger::KEY_POLICY, 0) == 0) Seams::Get().popups->Show(Popup::PopupPolicy);
}
}  // namespace

void Loading::Awake() {
  sx_ = static_cast<float>(engine::Screen::width()) / 1080.0f;
  sy_ = static_cast<float>(engine::Screen::height()) / 1920.0f;
  // The smaller ratio decides, so the whole 1080 by 1920 layout fits. A 1080 by 2400 screen gives
  // 1.0 and 1.25 and matches width; 1536 by 2048 gives about 1.42 and 1.07 and matches height.
  if (auto* scaler = gameObject().GetComponent<engine::CanvasScaler>())
    scaler->matchWidthOrHeight = sx_ < sy_ ? 0.0f : 1.0f;
  // progress may still be null: Create assigns it, and progressBar, after adding the component.
  if (progress) progressBar = &progress->gameObject().transform();
}

void Loading::Start() {
  ResetData();
  // Two running coroutines would each add a step per frame.
  if (showPercent) StopCoroutine(showPercent);
  showPercent = StartCoroutine(RunProgress());
  Seams::Get().hud->HideUILoading();
  loadIndex_ = engine::World::Current().scenes().BuildIndexOf(kFirstScene);
  load_ = Scenes::Instance()->LoadAsync(kFirstScene, Progress(), OnFirstSceneActive, kHoldSeconds);
  // No load was started, so the next index is tried; max turns the -1 of an unlisted scene into 0,
  // making that index 1.
  if (!load_) LoadFrom(std::max(loadIndex_, 0) + 1);
}

Scenes::ProgressCallback Loading::Progress() {
  // The load may report after this component is gone, hence a tested Ref instead of a bare this.
  return [self = engine::Ref<Loading>(this)](float percent) {
    if (self) self->ShowProgressPercent(percent);
  };
}

void Loading::Update() {
  if (load_ && load_->isDone() && load_->failed()) LoadFrom(loadIndex_ + 1);
}

// Takes the first scene from this index on whose load starts, never index 0. With 4 scenes and
// from at 2 it tries 2, then 3. If none starts, load_ stays empty and Update has nothing to watch.
void Loading::LoadFrom(int from) {
  load_.reset();
  const int count = engine::World::Current().scenes().sceneCountInBuildSettings();
  for (loadIndex_ = std::max(from, 1); loadIndex_ < count; ++loadIndex_) {
    load_ = Scenes::Instance()->LoadAsync(loadIndex_, Progress(), OnFirstSceneActive, kHoldSeconds);
    if (load_) return;
  }
}

void Loading::ResetData() {
  current_ = target_ = step_ = 0.0f;
  if (progress) progress->fillAmount = 0.0f;
}

void Loading::ShowProgressPercent(float percent) { Calculate(percent); }

void Loading::Calculate(float newTarget) {
  if (!progress) return;
  target_ = newTarget;
  // The step is added per frame. From 0.2 to 0.5 it is 1.0, so the bar arrives on the next frame;
  // from 0.4 to 1.0 it is 0.1, about six frames.
  step_ = (newTarget - current_) / (newTarget < 1.0f ? 0.3f : 6.0f);
}

void Loading::ShowProgressBar(bool show) {
  if (progressBar) progressBar->gameObject().SetActive(show);
}

engine::Routine Loading::RunProgress() {
  while (true) {
    // A lower target, as after a fallback to another scene, leaves the bar where it is until the
    // target passes it.
    if (current_ < target_) {
      current_ = std::min(target_, current_ + step_);
      if (progress) progress->fillAmount = current_;
    }
    co_await engine::NextFrame();
  }
}

Loading* Loading::Create() {
  engine::GameObject* canvas = UiBuilder::Canvas("Loading", 800, {1080, 1920}, 0.0f);
  engine::GameObject* back = UiBuilder::Object("Background", &canvas->transform());
  UiBuilder::Stretch(*back->GetComponent<engine::RectTransform>());
  engine::UiImage* backImage = UiBuilder::AddImage(*back, "", kBackground);
  UiBuilder::Label("Title", &canvas->transform(), "THRONG", 150, {1000, 220});
  engine::GameObject* bar = UiBuilder::Object("ProgressBar", &canvas->transform(), {800, 56});
  UiBuilder::Pin(*bar->GetComponent<engine::RectTransform>(), {0.5f, 0.22f}, {0, 0}, {800, 56});
  UiBuilder::AddImage(*bar, "panel", kTrack);
  engine::GameObject* fillObject = UiBuilder::Object("Progress", &bar->transform(), {780, 36});
  engine::UiImage* fill = UiBuilder::AddImage(*fillObject, "panel", kBar);
  fill->type = engine::UiImage::Type::Filled;
  fill->fillAmount = 0.0f;
  UiBuilder::Label("Caption", &bar->transform(), "Loading...", 44, {800, 80});

  auto* loading = canvas->AddComponent<Loading>();
  loading->background = backImage;
  loading->progress = fill;
  // The whole bar rather than just the fill, so ShowProgressBar also hides the track and caption.
  loading->progressBar = &bar->transform();
  return loading;
}
