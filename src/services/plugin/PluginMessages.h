#pragma once
// The plugin's answers into the game: a receiver name ("AdsManager", "MyApp"), a method name
// (the nativeOn... entry points) and one text. The plugin may send from any thread; every
// message is handed to the main thread through the Loom and delivered there, in arrival order,
// to the handler its receiver registered. A message for a receiver that is not registered when
// it arrives on the main thread is logged and dropped.
#include <functional>
#include <string>
#include <string_view>

class PluginMessages {
 public:
  using Handler = std::function<void(std::string_view method, const std::string& text)>;

  // Main thread. Replaces any handler `receiver` had.
  static void Register(std::string_view receiver, Handler handler);
  static void Unregister(std::string_view receiver);
  // Any thread. Copies the texts and queues their delivery for the next frame; without a Loom
  // (none created yet) the message is logged and dropped.
  static void Send(std::string_view receiver, std::string_view method, std::string_view text);
  // Main thread: delivers at once (what the queued step runs).
  static void Deliver(const std::string& receiver, const std::string& method, const std::string& text);
};
