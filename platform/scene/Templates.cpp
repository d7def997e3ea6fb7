#include "platform/scene/Templates.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneHost.h"

namespace cs {

namespace {
// Every template ever registered keeps its place for the run: what holds one (a catalog row, a
// queued delivery) stays valid through a Clear, and registering the name again fills the same
// place.
struct Entry {
  Template t;
  bool registered = false;
};
std::map<std::string, Entry, std::less<>>& Registry() {
  static std::map<std::string, Entry, std::less<>> registry;
  return registry;
}
}  // namespace

void Templates::Register(std::string name, std::function<GameObject&()> build) {
  Entry& e = Registry()[name];
  e.t = Template{name, std::move(build)};
  e.registered = true;
}

const Template* Templates::Find(std::string_view name) {
  auto& r = Registry();
  auto it = r.find(name);
  return it == r.end() || !it->second.registered ? nullptr : &it->second.t;
}

std::vector<std::string> Templates::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Registry())
    if (v.registered) out.push_back(k);
  return out;
}

void Templates::Clear() {
  for (auto& [k, v] : Registry()) v.registered = false;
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
