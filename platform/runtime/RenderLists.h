#pragma once
// What the renderer draws from, kept by the runtime that owns the scene: the renderers, lights,
// outlines, particle bursts and canvases switched on in it, and the debug lines of its frame. Two
// runtimes in one process (tests, benchmarks) never see each other's lists.
#include <algorithm>
#include <vector>

#include "platform/math/Vector.h"

namespace cs {

class Canvas;
class Component;
class Light;
class MeshRenderer;
class Outline;
class ParticleBurst;

// Components of one kind in the order they were switched on: each joins in OnEnable and leaves
// in OnDisable, so the list holds those enabled on active objects.
template <class T>
class EnabledList {
 public:
  void Add(T* c) { items_.push_back(c); }
  void Remove(T* c) { std::erase(items_, c); }
  const std::vector<T*>& items() const { return items_; }
  T* first() const { return items_.empty() ? nullptr : items_.front(); }

 private:
  std::vector<T*> items_;
};

struct DebugLine {
  Vector3 a, b;
  Color color;
};

// Lines drawn over one frame; added only while switched on.
class DebugLineList {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  void Add(Vector3 a, Vector3 b, Color color) {
    if (enabled_) lines_.push_back({a, b, color});
  }
  const std::vector<DebugLine>& lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  bool enabled_ = false;
  std::vector<DebugLine> lines_;
};

struct RenderLists {
  EnabledList<MeshRenderer> renderers;
  EnabledList<Light> lights;
  EnabledList<Outline> outlines;
  EnabledList<ParticleBurst> bursts;
  EnabledList<Canvas> canvases;
  DebugLineList debugLines;

  // The lists of the runtime that owns this component's object.
  static RenderLists& Of(const Component& c);
  // The current runtime's lists; with no runtime, lists that stay empty.
  static const RenderLists& Current();
  static RenderLists* CurrentOrNull();
};

}  // namespace cs
