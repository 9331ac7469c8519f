#pragma once
// The game's preference storage: static calls that forward to the one open PrefStore, the
// file prefs.sqlite in the data folder. Same rules as PrefStore (reads from memory, every
// write reaches the file at once, Save makes it durable, a key read as another type gives the
// default). Main thread only.
//
// Calls made while no store is open log an error: reads give the default, writes return false.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PrefStore;

class PlayerPrefs {
 public:
  static constexpr std::string_view kFileName = "prefs.sqlite";

  // Opens dataDir/prefs.sqlite (closing any store open before) and loads it into memory.
  // Returns true when writes will reach the file; false when the store runs in memory only
  // (the reason is logged). The folder must exist: see ResolveDataDir.
  static bool Open(const std::filesystem::path& dataDir);
  // Saves and closes the open store; later calls log an error until the next Open. Call it at
  // quit: a store left open keeps every write, but misses the final flush to disk.
  static void Close();
  static bool IsOpen();
  // The open store, or nullptr.
  static PrefStore* Store();

  // Memory reads; the default when the key is absent, of another type, or no store is open.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);

  // Writes to memory and to the file at once (no fsync). False when the file write failed.
  static bool SetInt(std::string_view key, int value);
  static bool SetFloat(std::string_view key, float value);
  static bool SetString(std::string_view key, std::string_view value);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();

  // Makes every earlier write durable on disk (fsync). True when all of it is on disk.
  static bool Save();
};

}  // namespace engine
