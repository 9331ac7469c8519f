#pragma once
// Timed routines that span frames, written as C++20 coroutines:
//
//   Routine Blink() {
//     co_await WaitForSeconds(0.5f);      // game time (stops while the time scale is 0)
//     co_await WaitForSecondsRealtime(1);  // unscaled time
//     co_await NextFrame();                // exactly one frame
//     co_await WaitUntil([&] { return ready; });
//     co_await Other();                    // runs another routine to its end
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first wait; later steps run in the frame loop's routine
// phase, after Update.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

struct WaitRequest {
  enum class Kind { None, Frames, GameTime, RealTime, Condition, Child };
  Kind kind = Kind::None;
  double until = 0.0;  // game or unscaled time at which the wait ends
  int64_t frame = 0;   // frame after which a NextFrame wait ends
  std::function<bool()> condition;
  std::coroutine_handle<> child;  // a Routine::Handle, type-erased
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine inside another runs it as a child; the parent resumes when it ends.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Identifies a started routine; 0 means none.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
// Reads the clocks of the current world (defined with the scheduler).
double GameTimeNow();
double RealTimeNow();
int64_t FrameNow();

struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(request); }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitForSeconds(float seconds) {
  WaitRequest r;
  r.kind = WaitRequest::Kind::GameTime;
  r.until = detail::GameTimeNow() + seconds;
  return {std::move(r)};
}

inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
  WaitRequest r;
  r.kind = WaitRequest::Kind::RealTime;
  r.until = detail::RealTimeNow() + seconds;
  return {std::move(r)};
}

inline detail::WaitAwaiter NextFrame() {
  WaitRequest r;
  r.kind = WaitRequest::Kind::Frames;
  r.frame = detail::FrameNow();
  return {std::move(r)};
}

inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  WaitRequest r;
  r.kind = WaitRequest::Kind::Condition;
  r.condition = std::move(condition);
  return {std::move(r)};
}

inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
  return WaitUntil([c = std::move(condition)] { return !c(); });
}

inline void Routine::await_suspend(Handle parent) {
  WaitRequest r;
  r.kind = WaitRequest::Kind::Child;
  r.child = Release();
  parent.promise().wait = std::move(r);
}

}  // namespace engine
