#pragma once
// One season of one seed under one policy: a fresh store (or a copy of a given data directory)
// played day after day by the simulated player, each finished day handed on as one JSON line.
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/simulate/Policy.h"

namespace cs::sim {

// One day of one run, its fields in a fixed order so that lines read alike.
using DayLine = nlohmann::ordered_json;

struct SeedRunOptions {
  std::filesystem::path binary;   // the game
  std::filesystem::path workDir;  // this run's folder: its data directory and the game's log
  std::optional<std::filesystem::path> startFrom;  // a data directory to copy and go on from
  uint32_t seed = 1;
  Policy policy;
  int days = 1;
};

// A run that could not go on, with the day it stopped in.
struct RunFailed : std::runtime_error {
  RunFailed(int day, const std::string& what) : std::runtime_error(what), day(day) {}
  int day;
};

// Plays the days; `onDay` gets each day's line as it ends. Throws RunFailed.
void PlaySeason(const SeedRunOptions& o, const std::function<void(const DayLine&)>& onDay);

}  // namespace cs::sim
