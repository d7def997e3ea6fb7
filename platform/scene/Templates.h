#pragma once
// Object templates: registered factories that build an object tree with its children in a fixed
// index layout and wire the references inside it. The resource folder "RerodUvadThings/" is a
// registry keyed by template name: a lookup never touches the file system, so a name read from a
// save file cannot reach any path.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/math/Quaternion.h"

namespace cs {

class GameObject;
class Transform;

struct Template {
  std::string name;
  // Builds the tree (inside a creation batch) and returns its root.
  std::function<GameObject&()> build;
};

class Templates {
 public:
  static void Register(std::string name, std::function<GameObject&()> build);
  static const Template* Find(std::string_view name);
  static std::vector<std::string> Names();
  // No name is found any more until registered again; a template already handed out stays
  // valid and builds as before.
  static void Clear();
};

class Resources {
 public:
  static constexpr std::string_view kFolder = "RerodUvadThings/";
  // "RerodUvadThings/<template name>" -> the template, or null for any other path or name.
  static const Template* Load(std::string_view path);
};

// Builds a copy named "<template name>(Clone)" at a world pose, optionally under a parent.
GameObject& Instantiate(const Template& t, Vector3 position = {},
                        Quaternion rotation = Quaternion::identity(), Transform* parent = nullptr);
GameObject& Instantiate(const Template& t, Transform* parent);

}  // namespace cs
