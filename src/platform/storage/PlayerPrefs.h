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

  // Claims the data folder for this process (see DataFolderLock), opens dataDir/prefs.sqlite
  // (closing any store open before) and loads it into memory. When another process owns the
  // folder, the store is opened as a guest: it reads the file and never writes it, and one
  // line says so. Returns true when writes will reach the file; false otherwise (the reason
  // is logged). The folder must exist: see ResolveDataDir.
  //
  // For kill tests, the environment variable THRONG_KILL_AT_WRITE=N makes the process kill
  // itself (SIGKILL) just before the store's N-th change to the file.
  static bool Open(const std::filesystem::path& dataDir);
  // True when the open store is a guest: another process owns the data folder.
  static bool IsGuest();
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

  // Groups the writes of one event (a level's end: coins, level, counters) so they reach the
  // file together or not at all; batches nest, the outermost one writes.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };
};

}  // namespace engine
