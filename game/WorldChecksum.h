#pragma once
// A checksum of the world as the game would save or show it: money, experience, the clock, every
// shelf level's products, the boxes and what they hold, the racks and fridges and their poses,
// the customers (state, where they stand, what they hold) and the sale on the desk. Two runs that
// reach the same checksum at a frame hold the same world there; a replay compares them to find
// the frame where it parted from the recording, and a speed change proves it changed nothing.
#include <array>
#include <cstdint>
#include <string>

namespace cs {

struct WorldChecksum {
  // The parts in the order they are reported, so a mismatch names what differed.
  enum Part { money, xp, clock, shelves, boxes, pieces, customers, desk, kPartCount };
  static constexpr std::array<const char*, kPartCount> kPartNames{
      "money", "xp", "clock", "shelves", "boxes", "pieces", "customers", "desk"};

  std::array<uint64_t, kPartCount> parts{};
  uint64_t total = 0;

  // The world of the running scene (a scene without a store has only the stored values).
  static WorldChecksum Compute();
  // Sixteen hex digits.
  static std::string Hex(uint64_t value);
  // The names of the parts that differ from `other`, comma separated.
  std::string Differences(const WorldChecksum& other) const;
  bool operator==(const WorldChecksum& o) const { return parts == o.parts; }
};

}  // namespace cs
