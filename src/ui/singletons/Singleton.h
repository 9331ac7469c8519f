#pragma once
// The plain single instance of a class that is not a scene object (EventDispatcher, PrefData):
// created with its default constructor on first access, then Initialize() runs once; it lives
// until the program ends. First access is thread-safe; what T does afterwards is T's business.
//
//   class PrefData : public Singleton<PrefData> { ... };
//   PrefData::Instance().Something();
template <class T>
class Singleton {
 public:
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  // The instance, created on first call. Cost after that: one guarded static read.
  static T& Instance() {
    static T* instance = Create();
    return *instance;
  }

  bool initialized() const { return initialized_; }

 protected:
  Singleton() = default;
  virtual ~Singleton() = default;
  // Runs once, right after the instance is made. Overrides call the base to set the flag.
  virtual void Initialize() { initialized_ = true; }

 private:
  static T* Create() {
    static T instance;
    static_cast<Singleton&>(instance).Initialize();
    return &instance;
  }

  bool initialized_ = false;
};
