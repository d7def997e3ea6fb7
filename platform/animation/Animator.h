#pragma once
// A small animation state machine per character: float, bool and trigger parameters, states on
// layers, and transitions that fire on parameter conditions. Procedural poses read the current
// state and its normalised time (see the character rigs in content/).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace cs {

class Animator : public Component {
 public:
  struct State {
    std::string name;
    float length = 1.f;  // seconds of one cycle
    bool loop = true;
  };
  struct Transition {
    int layer = 0;
    std::string from;  // "" = from any state
    std::string to;
    std::function<bool(const Animator&)> condition;
    std::string consumesTrigger;  // reset when the transition fires
  };

  void AddState(int layer, State state);
  void AddTransition(Transition t) { transitions_.push_back(std::move(t)); }

  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  float GetFloat(const std::string& name) const;
  void SetBool(const std::string& name, bool v) { bools_[name] = v; }
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name) { triggers_[name] = true; }
  void ResetTrigger(const std::string& name) { triggers_[name] = false; }
  bool IsTriggerSet(const std::string& name) const;

  // Jumps to a state on a layer at a normalised time (0 = start); unknown states are logged.
  void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
  const std::string& currentState(int layer = 0) const;
  // Fraction of the current cycle, growing past 1 for a state that does not loop.
  float normalizedTime(int layer = 0) const;

  void Update() override;

 private:
  struct Layer {
    std::vector<State> states;
    int current = -1;
    float time = 0;  // seconds in the current state
  };
  Layer* LayerAt(int layer);
  const Layer* LayerAt(int layer) const;
  int Find(const Layer& l, const std::string& name) const;

  std::vector<Layer> layers_;
  std::vector<Transition> transitions_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, bool, std::less<>> triggers_;
};

}  // namespace cs
