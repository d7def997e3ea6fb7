#pragma once
// Keeps the pose of a rack or fridge that belongs to the store from the start and that the player
// has moved. Each piece keeps its own pose in the settings store, under a key that names it, so
// it is committed in the same frame as its shelves' contents: a quit at any moment finds the old
// pose with the old contents or the new pose with the new ones. It is taken up again whenever the
// component is enabled.
#include <optional>
#include <string>

#include "platform/math/Quaternion.h"
#include "platform/scene/Component.h"

namespace cs {

struct PiecePose {
  Vector3 position;
  float yaw = 0;
};

// "piecePose Rack2" -> "x y z yaw".
std::string PiecePoseKey(const std::string& pieceName);
std::string WritePiecePose(const PiecePose& pose);
std::optional<PiecePose> ReadPiecePose(const std::string& text);

class SelfPosition : public Component {
 public:
  void OnEnable() override;
  // Moves the piece to its saved pose, when there is one.
  void SetPositioning();
  // The piece was put down: its present pose replaces its saved one.
  void SavePose();
  // The single unnamed pose an older game kept in "selfdata.json" belongs to no piece it can
  // name: the file is set aside as "selfdata.json.old", with a log line, and read no more.
  static void SetAsideUnnamedPose();
};

}  // namespace cs
