/*
 * Stores a moved piece's pose as text and puts the piece back there when it is enabled. SavePose
 * writes through WritePiecePose and SetPositioning reads through ReadPiecePose, so the two formats
 * must change together. Both find the entry by the object's name: a renamed piece loses its pose,
 * and pieces with equal names share one.
 */
#include "floor/SelfPosition.h"

#include <cmath>
#include <filesystem>
#include <sstream>

#include "core/StoredKeys.h"
#include "core/WorldFiles.h"
#include "core/WorldStorage.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"

namespace cs {

std::string PiecePoseKey(const std::string& pieceName) {
  return stored::kPiecePose.For(pieceName).name;
}

// Nine significant digits are enough for a float to read back as exactly the same value.
std::string WritePiecePose(const PiecePose& pose) {
  std::ostringstream out;
  out.precision(9);
  out << pose.position.x << ' ' << pose.position.y << ' ' << pose.position.z << ' ' << pose.yaw;
  return out.str();
}

// Takes exactly four finite numbers: "1 0 2 90" is read, while "1 0 2" and "1 0 2 90 x" are
// refused.
std::optional<PiecePose> ReadPiecePose(const std::string& text) {
  std::istringstream in(text);
  PiecePose pose;
  if (!(in >> pose.position.x >> pose.position.y >> pose.position.z >> pose.yaw))
    return std::nullopt;
  std::string rest;
  if (in >> rest) return std::nullopt;
  for (float v : {pose.position.x, pose.position.y, pose.position.z, pose.yaw})
    if (!std::isfinite(v)) return std::nullopt;
  return pose;
}

void SelfPosition::OnEnable() {
  SetAsideUnnamedPose();
  SetPositioning();
}

// With no entry or an unreadable one the piece stays where the scene put it.
void SelfPosition::SetPositioning() {
  auto key = stored::kPiecePose.For(gameObject().name());
  if (!stored::Has(key)) return;
  if (auto pose = ReadPiecePose(stored::Get(key)))
    transform().SetPositionAndRotation(pose->position, Quaternion::Euler(0, pose->yaw, 0));
}

// Only yaw is kept, so any tilt is gone after a restore.
void SelfPosition::SavePose() {
  PiecePose pose{transform().position(), transform().eulerAngles().y};
  stored::Set(stored::kPiecePose.For(gameObject().name()), WritePiecePose(pose));
}

void SelfPosition::SetAsideUnnamedPose() {
  std::filesystem::path file = WorldFilePath("selfdata.json");
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  // A damaged file is moved aside by the reader itself, with its own log line.
  if (!LoadWorldFile(file.string(), ReadSelfData)) return;
  std::filesystem::path aside = file;
  aside += ".old";
  std::filesystem::rename(file, aside, ec);
  Debug::Log("selfdata.json holds one pose that names no piece; set aside as " +
             aside.filename().string());
}

}  // namespace cs
