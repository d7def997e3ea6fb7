/*
 * Runs text commands against the game and answers with one line of JSON. Execute splits the line,
 * looks its first word up in the command map and calls the handler with both the split words and
 * the raw rest, which serves where names or values may hold spaces. Handlers refuse by throwing
 * CommandError, and Execute turns that or another standard exception into a reply. Commands that
 * advance time or end the program go through the hooks given at construction, so frames run inside
 * the command that asked for them.
 */
#include "app/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <variant>

#include "app/ObjectLookup.h"
#include "app/StateSnapshot.h"
#include "core/IntentButton.h"
#include "game/WorldChecksum.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Widgets.h"

namespace cs {

nlohmann::ordered_json ScriptDriver::IntentAnswer(const std::optional<Outcome>& answer) {
  // ok stays true for a refused intent, since the press itself went through. No answer and a done
  // answer look the same in the reply.
  if (answer && !answer->done()) return {{"ok", true}, {"refused", answer->reason()}};
  return Ok();
}

namespace {

using json = nlohmann::ordered_json;

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The text after the first `skip` words, as typed (string values may hold spaces).
std::string RestAfter(const std::string& line, size_t skip) {
  // Skips words by position rather than rejoining them, so inner spacing survives: with skip 3,
  // "pref set name My  Shop " gives "My  Shop". Skipping past the end gives an empty string.
  size_t i = 0;
  for (size_t w = 0; w < skip; ++w) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  }
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  size_t end = line.size();
  while (end > i && std::isspace(static_cast<unsigned char>(line[end - 1]))) --end;
  return line.substr(i, end - i);
}

long long ParseInt(const std::string& s, const char* what, long long min, long long max) {
  long long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first character it can't use, so "12x" fails the end test; a leading
  // plus or a number too large for long long fails through ec.
  if (ec != std::errc() || p != s.data() + s.size())
    throw CommandError(std::string(what) + " must be a whole number, not '" + s + "'");
  if (v < min || v > max)
    throw CommandError(std::string(what) + " must be between " + std::to_string(min) + " and " +
                       std::to_string(max));
  return v;
}

double ParseReal(const std::string& s, const char* what) {
  size_t used = 0;
  double v = 0;
  try {
    v = std::stod(s, &used);
  } catch (const std::exception&) {
    // No string has this size, so a failed conversion reaches the same error as trailing text
    // does. The finite test beside it is there because stod accepts "inf" and "nan".
    used = std::string::npos;
  }
  if (used != s.size() || !std::isfinite(v))
    throw CommandError(std::string(what) + " must be a number, not '" + s + "'");
  return v;
}

void NeedArgs(const ScriptDriver::Args& a, size_t n, const char* usage) {
  if (a.size() < n) throw CommandError(std::string("usage: ") + usage);
}

// The key of `pref set` at the start of `s`: one word, or a key in double quotes that may hold
// spaces (a shelf level's keys do). `tail` receives the text after it.
std::string PrefSetKey(const std::string& s, std::string* tail) {
  if (s.empty() || s[0] != '"') {
    std::vector<std::string> words = Words(s);
    if (words.empty()) throw CommandError("usage: pref set KEY int|float|string VALUE");
    *tail = RestAfter(s, 1);
    return words[0];
  }
  size_t close = s.find('"', 1);
  if (close == std::string::npos) throw CommandError("the key has no closing double quote");
  if (close == 1) throw CommandError("the key is empty");
  if (close + 1 < s.size() && !std::isspace(static_cast<unsigned char>(s[close + 1])))
    throw CommandError("a space must follow the quoted key");
  *tail = s.substr(close + 1);
  // Given "shelf 1" int 3, with the key in its quotes, close is 8: the key is the 7 characters
  // from index 1 and the tail is the text from index 9.
  return s.substr(1, close - 1);
}

json PrefValue(const std::string& key) {
  auto v = SettingsStore::Lookup(key);
  if (!v) return nullptr;
  return std::visit([](auto& x) { return json(x); }, *v);
}

constexpr long long kMaxFrames = 60LL * 60 * 60 * 24;  // a day of play at 60 frames per second

}  // namespace

GameObject& FindObject(const std::string& nameOrPath) {
  // "#ID" is one object by its instance id, for objects that share a name.
  if (nameOrPath.size() > 1 && nameOrPath[0] == '#') {
    // Ids are compared as text, so "#007" does not find object 7. A missing id is an error and is
    // not retried as a name.
    for (GameObject* go : Runtime::Current().objects())
      if (std::to_string(go->GetInstanceID()) == nameOrPath.substr(1)) return *go;
    throw CommandError("no object with the id " + nameOrPath.substr(1));
  }
  GameObject* inactive = nullptr;
  for (GameObject* go : Runtime::Current().objects()) {
    if (!go->MatchesPath(nameOrPath)) continue;
    if (go->activeInHierarchy()) return *go;
    // The first inactive match is kept as a fallback; the loop goes on because a later active one
    // still wins.
    if (!inactive) inactive = go;
  }
  if (!inactive) throw CommandError("no object named '" + nameOrPath + "'");
  return *inactive;
}

ScriptDriver::ScriptDriver(Hooks hooks) : hooks_(std::move(hooks)) {
  // Some built-in handlers capture this, so the driver must stay at the address it was constructed
  // at.
  RegisterBuiltins();
}

void ScriptDriver::Register(const std::string& name, Handler handler) {
  // A second registration replaces the first, which lets a caller fetch a handler with Registered,
  // wrap it and put it back.
  commands_[name] = std::move(handler);
}

std::string ScriptDriver::Execute(const std::string& line) {
  Args words = Words(line);
  if (words.empty() || words[0][0] == '#') return {};
  json reply;
  try {
    auto it = commands_.find(words[0]);
    if (it == commands_.end()) throw CommandError("unknown command '" + words[0] + "'");
    Args args(words.begin() + 1, words.end());
    reply = it->second(args, RestAfter(line, 1));
  } catch (const CommandError& e) {
    // CommandError is itself a std::exception, so its catch has to come first or refusals would
    // gain the "command failed" prefix.
    reply = {{"ok", false}, {"error", e.what()}};
  } catch (const std::exception& e) {
    reply = {{"ok", false}, {"error", std::string("command failed: ") + e.what()}};
  }
  // The -1 turns indentation off, which keeps the reply on one line. This runs outside the try,
  // and the replace handler swaps invalid UTF-8 for a substitute character where the default would
  // throw.
  return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

void ScriptDriver::RegisterBuiltins() {
  Register("scene", [](const Args& a, const std::string&) {
    NeedArgs(a, 1, "scene NAME");
    if (!SceneManager::Exists(a[0])) throw CommandError("no scene named '" + a[0] + "'");
    SceneManager::LoadScene(a[0]);
    return Ok();
  });
  Register("frames", [this](const Args& a, const std::string&) {
    NeedArgs(a, 1, "frames N");
    long long n = ParseInt(a[0], "N", 0, kMaxFrames);
    for (long long i = 0; i < n; ++i) hooks_.runFrame();
    return Ok();
  });
  Register("wait", [this](const Args& a, const std::string&) {
    NeedArgs(a, 1, "wait SECONDS");
    double s = ParseReal(a[0], "SECONDS");
    if (s < 0 || s * 60 > static_cast<double>(kMaxFrames))
      throw CommandError("SECONDS must be between 0 and a day");
    // Rounds to whole frames: 0.1 s is 6 frames, 0.02 s is 1 and 0.005 s is none.
    auto n = std::llround(s * 60);
    for (long long i = 0; i < n; ++i) hooks_.runFrame();
    return Ok();
  });
  Register("pref", [](const Args& a, const std::string& rest) {
    NeedArgs(a, 2, "pref get KEY | pref set KEY int|float|string VALUE");
    // get takes all the remaining text as the key. In set a kind and a value follow, so a key with
    // spaces needs quotes there.
    if (a[0] == "get") return Value(PrefValue(RestAfter(rest, 1)));
    if (a[0] != "set") throw CommandError("pref takes get or set, not '" + a[0] + "'");
    std::string tail;
    std::string key = PrefSetKey(RestAfter(rest, 1), &tail);
    Args v = Words(tail);
    NeedArgs(v, 2, "pref set KEY int|float|string VALUE");
    if (v[0] == "int") {
      SettingsStore::SetInt(key,
                            static_cast<int32_t>(ParseInt(v[1], "VALUE", INT32_MIN, INT32_MAX)));
    } else if (v[0] == "float") {
      double f = ParseReal(v[1], "VALUE");
      // The limit lies just under the largest float, so the cast below can't overflow.
      if (std::fabs(f) > 3.4e38) throw CommandError("VALUE is out of the float range");
      SettingsStore::SetFloat(key, static_cast<float>(f));
    } else if (v[0] == "string") {
      // Cut from the raw tail instead of taken from v[1], so the value keeps its spaces.
      SettingsStore::SetString(key, RestAfter(tail, 1));
    } else {
      throw CommandError("the kind must be int, float or string, not '" + v[0] + "'");
    }
    return Ok();
  });
  Register("text", [](const Args& a, const std::string& rest) {
    NeedArgs(a, 1, "text NAME");
    GameObject& go = FindObject(rest);
    auto* t = go.GetComponent<Text>();
    if (!t) throw CommandError("object '" + rest + "' shows no text");
    return Value(t->text);
  });
  Register("active", [](const Args& a, const std::string& rest) {
    NeedArgs(a, 1, "active NAME");
    return Value(FindObject(rest).activeInHierarchy());
  });
  Register("press", [](const Args& a, const std::string& rest) {
    NeedArgs(a, 1, "press NAME");
    GameObject& go = FindObject(rest);
    auto* b = go.GetComponent<Button>();
    if (!b) throw CommandError("object '" + rest + "' is not a button");
    std::string why;
    // Made before the press; afterwards the answer is read through it and b is not touched again.
    Ref<Button> pressed(b);
    if (!b->Press(&why)) throw CommandError(why);
    return IntentAnswer(PressAnswer(pressed));
  });
  Register("state", [](const Args&, const std::string&) {
    return json{{"ok", true}, {"state", StateSnapshot()}};
  });
  // The world's checksum now, as a recording keeps it; parts name what it is made of.
  Register("checksum", [](const Args&, const std::string&) {
    WorldChecksum sum = WorldChecksum::Compute();
    json parts = json::object();
    for (int i = 0; i < WorldChecksum::kPartCount; ++i)
      parts[WorldChecksum::kPartNames[i]] = WorldChecksum::Hex(sum.parts[i]);
    return Value({{"frame", Time::frameCount()},
                  {"checksum", WorldChecksum::Hex(sum.total)},
                  {"parts", std::move(parts)}});
  });
  Register("screenshot", [this](const Args& a, const std::string& rest) {
    NeedArgs(a, 1, "screenshot FILE");
    // Stands when no screenshot hook was given; a hook that fails can put its own message here.
    std::string error = "screenshots need the window (run without --headless)";
    if (!hooks_.screenshot || !hooks_.screenshot(rest, &error)) throw CommandError(error);
    return Ok();
  });
  Register("quit", [this](const Args&, const std::string&) {
    hooks_.quit();
    return Ok();
  });
  Register("kill", [this](const Args&, const std::string&) {
    hooks_.kill();
    return Ok();
  });
}

}  // namespace cs
