/*
 * Keeps a sorted map from names to factories and builds object trees from it. Resources::Load
 * strips the folder prefix and looks up the rest as a key; Instantiate runs the factory inside a
 * creation batch, then renames and places the root.
 */
#include "platform/scene/Templates.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneHost.h"

namespace cs {

namespace {
std::map<std::string, Template, std::less<>>& Registry() {
  static std::map<std::string, Template, std::less<>> registry;
  return registry;
}
}  // namespace

void Templates::Register(std::string name, std::function<GameObject&()> build) {
  Registry()[name] = Template{name, std::move(build)};
}

const Template* Templates::Find(std::string_view name) {
  auto& r = Registry();
  auto it = r.find(name);
  // The pointer leads into a map node, so registering other names leaves it valid; Clear ends its
  // life.
  return it == r.end() ? nullptr : &it->second;
}

std::vector<std::string> Templates::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Registry()) out.push_back(k);
  return out;
}

void Templates::Clear() {
  Registry().clear();
}

const Template* Resources::Load(std::string_view path) {
  if (!path.starts_with(kFolder)) return nullptr;
  return Templates::Find(path.substr(kFolder.size()));
}

GameObject& Instantiate(const Template& t, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  SceneHost::Batch batch(SceneHost::Current());
  GameObject& root = t.build();
  root.SetName(t.name + "(Clone)");
  if (parent) root.transform().SetParent(parent, false);
  // The parent must be set first, because the world pose is converted to local values through
  // whichever parent is current.
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  return root;
}

GameObject& Instantiate(const Template& t, Transform* parent) {
  SceneHost::Batch batch(SceneHost::Current());
  GameObject& root = t.build();
  root.SetName(t.name + "(Clone)");
  if (parent) root.transform().SetParent(parent, false);
  return root;
}

}  // namespace cs
