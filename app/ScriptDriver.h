#pragma once
// The script driver: one command per line in, one JSON line out. It is how tests play the game
// end to end and how anyone can reproduce a bug. A bad command answers {"ok":false,...} and the
// run goes on; nothing a script says can crash the game.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/Outcome.h"

namespace cs {

class ScriptDriver {
 public:
  using Args = std::vector<std::string>;
  // A command gets its words after the command name and the raw rest of the line.
  using Handler = std::function<nlohmann::ordered_json(const Args& args, const std::string& rest)>;

  struct Hooks {
    std::function<void()> runFrame;  // one whole frame (events, step, present)
    std::function<void()> quit;      // quit normally: quit handlers run, then the process ends
    std::function<void()> kill;      // stop at once
    std::function<bool(const std::string& file, std::string* error)> screenshot;
  };

  explicit ScriptDriver(Hooks hooks);

  // Runs one line and returns the reply (empty for blank lines and # comments).
  std::string Execute(const std::string& line);
  void Register(const std::string& name, Handler handler);
  // The handler registered under a name, or null: a feature may widen a command by wrapping it.
  Handler Registered(const std::string& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? Handler{} : it->second;
  }

  static nlohmann::ordered_json Ok() { return {{"ok", true}}; }
  static nlohmann::ordered_json Value(nlohmann::ordered_json v) {
    return {{"ok", true}, {"value", std::move(v)}};
  }
  // The reply to a press or tap, from the answer the button pressed or the object tapped kept:
  // {"ok":true}, with "refused" and the reason when the intent it ran was refused.
  static nlohmann::ordered_json IntentAnswer(const std::optional<Outcome>& answer);

 private:
  void RegisterBuiltins();
  Hooks hooks_;
  std::map<std::string, Handler, std::less<>> commands_;
};

// Thrown by command handlers for a refused or malformed command; becomes {"ok":false}.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace cs
