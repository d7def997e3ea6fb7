#pragma once
// A HUD button that runs a player intent keeps the intent's answer to its last press, so whoever
// pressed it (the script driver, a test) reads a refusal's reason from the button it pressed, and
// no press of another button can overwrite it.
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/Outcome.h"
#include "platform/scene/Object.h"
#include "platform/ui/Widgets.h"

namespace cs {

class IntentButton : public Button {
 public:
  // The answer to the last press: none before the first, or when what it asked was gone.
  const std::optional<Outcome>& answer() const { return answer_; }
  void Answer(std::optional<Outcome> outcome) { answer_ = std::move(outcome); }

 private:
  std::optional<Outcome> answer_;
};

// Each press runs `intent` and keeps its answer (none: there was nothing to ask) on the button.
inline void BindIntent(IntentButton& button, std::function<std::optional<Outcome>()> intent) {
  button.onClick += [&button, intent = std::move(intent)] { button.Answer(intent()); };
}

// Each press asks `target` for `op` (with `args`) while the target lives.
template <class T, class... Args>
void BindIntent(IntentButton& button, Ref<T> target, Outcome (T::*op)(Args...),
                std::type_identity_t<Args>... args) {
  BindIntent(button, [target, op, args...]() -> std::optional<Outcome> {
    if (T* t = target.get()) return (t->*op)(args...);
    return std::nullopt;
  });
}

// The answer to the last press of `button`; none for a button that runs no intent, or one its
// press took away (a prompt's button that closes the prompt): a refusal leaves everything where
// it was, so a press that took its button away was done. Take the handle before the press.
inline std::optional<Outcome> PressAnswer(const Ref<Button>& button) {
  const auto* answering = dynamic_cast<const IntentButton*>(button.get());
  return answering ? answering->answer() : std::nullopt;
}

}  // namespace cs
