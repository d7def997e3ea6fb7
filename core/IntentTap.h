#pragma once
// A tap on a world object that runs a player intent (a product on the desk, the cash or card held
// out) keeps the intent's answer on the component tapped. A tap has no button to keep it on; the
// object that took the tap is what whoever tapped (the script driver, a test) names, so it reads
// the answer there, and a tap elsewhere or a button pressed in between cannot overwrite it.
#include <optional>

#include "core/Outcome.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace cs {

class IntentTap : public Component {
 public:
  void OnTap() final {
    answer_.reset();  // a tap that throws leaves no earlier answer behind
    answer_ = Tap();
  }
  // The answer to the last tap: none before the first, or when there was nothing to ask.
  const std::optional<Outcome>& answer() const { return answer_; }

 protected:
  virtual std::optional<Outcome> Tap() = 0;

 private:
  std::optional<Outcome> answer_;
};

// The answer to the last tap on `go`: that of the last of its components that answered; none
// when the tap took the object away (a product scanned off the desk), which a refusal never does.
// Take the handle before the tap.
inline std::optional<Outcome> TapAnswer(const Ref<GameObject>& go) {
  std::optional<Outcome> last;
  if (!go) return last;
  for (const auto& c : go->components())
    if (const auto* tap = dynamic_cast<const IntentTap*>(c.get()); tap && tap->answer())
      last = tap->answer();
  return last;
}

}  // namespace cs
