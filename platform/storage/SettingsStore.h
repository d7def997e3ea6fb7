#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cs {

// The game's key/value settings and progress (money, prices, options). Reads and writes are
// served from memory and never touch the disk; EndFrame hands the frame's changes to a writer
// thread that commits them as one transaction, so a crash loses at most the last frame.
// Without Open the store lives in memory only (unit tests, or a data directory that cannot be
// written).
//
// A key holds one value of one kind (int, float or string). Writing another kind replaces it;
// reading it as a kind other than the one last written returns the caller's default.
class SettingsStore {
 public:
  static void SetInt(const std::string& key, int32_t value);
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static void SetString(const std::string& key, std::string value);
  static std::string GetString(const std::string& key, std::string defaultValue = "");
  static bool HasKey(const std::string& key);  // holds a value of any kind
  // The value with its kind, for tools that do not know it (the script driver); null if absent.
  static std::optional<std::variant<int32_t, float, std::string>> Lookup(const std::string& key);
  static void DeleteKey(const std::string& key);
  // Every key held, in no particular order.
  static std::vector<std::string> Keys();
  static void DeleteAll();

  // End of every frame (called by the runtime): hands this frame's changes, if any, to the
  // writer thread after the previous frame's are committed; a frame without changes waits for
  // them all the same, so whatever a frame changed is in the file once the next frame ends.
  static void EndFrame();
  // Pause, quit and explicit saves: commits everything now and returns once it is on disk.
  static void Flush();
  // Commits everything now and returns once it is committed, without waiting for the disk's
  // sync: it survives the game stopping at any moment (a crash, a kill), not a power cut before
  // the next sync. For a step that must reach the file before something else is written.
  static void Commit();

  // Loads `dbFile` (created when missing) and saves to it from now on; meant for start-up,
  // before any setting is touched, as what memory held is replaced by the file's content. A
  // damaged file is moved aside and replaced by a fresh store. When no file can be had (the
  // directory cannot be written, say) that is logged and the store carries on in memory with
  // what it held. Returns whether the store is now backed by the file.
  static bool Open(const std::filesystem::path& dbFile);
  // True when the last Open found no settings it could keep: the file was damaged and set aside
  // for a fresh one, or no file could be had at all.
  static bool LostAtOpen();
  // Flushes and detaches the file; the values stay in memory.
  static void Close();
  static bool IsOpen();

  // Closes and forgets every value.
  static void ResetForTests();
};

}  // namespace cs
