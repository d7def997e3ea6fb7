/*
 * Runs one current state per layer and moves between states when a transition's condition holds.
 * States and transitions are registered first; parameters set by game code are then read by the
 * conditions during Update. Play bypasses the transitions and jumps straight to a state.
 */
#include "platform/animation/Animator.h"

#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"

namespace cs {

void Animator::AddState(int layer, State state) {
  if (layer < 0) return;
  // Layers may be added in any order; skipped ones stay without states, and their current index of
  // -1 makes the readers and Update pass over them.
  if (static_cast<int>(layers_.size()) <= layer) layers_.resize(static_cast<size_t>(layer) + 1);
  Layer& l = layers_[static_cast<size_t>(layer)];
  l.states.push_back(std::move(state));
  if (l.current < 0) l.current = 0;  // the first state is the default
}

float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

bool Animator::IsTriggerSet(const std::string& name) const {
  auto it = triggers_.find(name);
  return it != triggers_.end() && it->second;
}

Animator::Layer* Animator::LayerAt(int layer) {
  return layer >= 0 && layer < static_cast<int>(layers_.size())
             ? &layers_[static_cast<size_t>(layer)]
             : nullptr;
}

const Animator::Layer* Animator::LayerAt(int layer) const {
  return const_cast<Animator*>(this)->LayerAt(layer);
}

// Returns the first match, so a second state of the same name on a layer is never reached.
int Animator::Find(const Layer& l, const std::string& name) const {
  for (size_t i = 0; i < l.states.size(); ++i)
    if (l.states[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  Layer* l = LayerAt(layer);
  int index = l ? Find(*l, state) : -1;
  if (index < 0) {
    Debug::LogWarning("Animator on " + gameObject().path() + ": there is no state " + state +
                      " on layer " + std::to_string(layer));
    return;
  }
  l->current = index;
  // Converts the fraction to seconds: 0.5 in a state 2 seconds long starts at 1 second.
  l->time = normalizedTime * l->states[static_cast<size_t>(index)].length;
}

const std::string& Animator::currentState(int layer) const {
  // Gives the returned reference something that outlives the call when the layer has no state.
  static const std::string none;
  const Layer* l = LayerAt(layer);
  return l && l->current >= 0 ? l->states[static_cast<size_t>(l->current)].name : none;
}

float Animator::normalizedTime(int layer) const {
  const Layer* l = LayerAt(layer);
  if (!l || l->current < 0) return 0;
  const State& s = l->states[static_cast<size_t>(l->current)];
  return s.length > 0 ? l->time / s.length : 0;
}

void Animator::Update() {
  for (Layer& l : layers_) l.time += Time::deltaTime();
  // Transitions are tried in the order they were added, and the current state is read afresh for
  // each. One that fires can therefore let a later one fire in the same frame.
  for (const Transition& t : transitions_) {
    Layer* l = LayerAt(t.layer);
    if (!l || l->current < 0) continue;
    const std::string& here = l->states[static_cast<size_t>(l->current)].name;
    // A transition into the current state is ignored; otherwise an any-state transition whose
    // condition stays true would restart it every frame.
    if (here == t.to || (!t.from.empty() && t.from != here)) continue;
    if (t.condition && !t.condition(*this)) continue;
    int to = Find(*l, t.to);
    if (to < 0) continue;
    l->current = to;
    l->time = 0;
    // Reset only once the transition has fired, so a blocked one leaves its trigger waiting. Later
    // transitions in this pass already see it cleared.
    if (!t.consumesTrigger.empty()) ResetTrigger(t.consumesTrigger);
  }
}

}  // namespace cs
