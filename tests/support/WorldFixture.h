#pragma once
// A fresh world per test at a fixed 60 Hz step, with helpers to run frames.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/scene/World.h"

class WorldFixture : public ::testing::Test {
 protected:
  WorldFixture() { world.SetFixedStep(1.0f / 60.0f); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(0.0f);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // Frames until `done` holds, at most `limit`, with a millisecond of real time after each: for
  // scene loads prepared on a worker thread. Whether `done` held in the end.
  bool FramesUntil(const std::function<bool()>& done, int limit = 5000) {
    for (int i = 0; i < limit && !done(); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  // Declared before the world so hooks that run while the world tears down can still write.
  std::vector<std::string> journal;
  engine::World world;
};

// A component that writes each hook it receives, as "name:Hook", into a shared journal.
class Recorder : public engine::Component {
  ENGINE_COMPONENT(Recorder)
 public:
  Recorder() = default;
  Recorder(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    Note("Update");
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  int updates = 0;

 private:
  void Note(const char* hook) {
    if (journal_) journal_->push_back(label_ + ":" + hook);
  }
  std::vector<std::string>* journal_ = nullptr;
  std::string label_;
};
