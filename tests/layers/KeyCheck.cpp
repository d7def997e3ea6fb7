/*
 * Turns each source into a flat list of tokens and matches short token patterns on it, without
 * parsing C++. FindLooseKeys gathers the file names, CheckFile reads one file, and Tokens drops
 * comments and folds each string literal into one token, so quoted code cannot look like a call.
 * CheckFile then tries each word as a store call, a call taking a key's name, or a key type being
 * built; the last two count only when FirstArgumentSpellsText finds a literal.
 */
#include "KeyCheck.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace cs::keycheck {
namespace {

namespace fs = std::filesystem;

// The table itself, and the script driver's `pref get/set KEY`, whose keys come from the script.
constexpr std::string_view kTableFiles[] = {"core/StoredKeys.h", "core/StoredKeys.cpp"};
// Excused from the store-call rule only: a name given as text is still reported here. Entries must
// equal the path relative to the root, with '/' separators.
constexpr std::string_view kStoreCallers[] = {"app/ScriptDriver.cpp"};

// The store's operations that take a key.
const std::set<std::string, std::less<>> kStoreKeyCalls{"GetInt",   "SetInt",    "GetFloat",
                                                        "SetFloat", "GetString", "SetString",
                                                        "HasKey",   "DeleteKey", "Lookup"};
// Calls whose first argument is a key's name: Pref's, the table's by-name operations, a
// family's For().
const std::set<std::string, std::less<>> kPrefCalls{"InisializePrefFloat", "GetPrefsFloat",
                                                    "IncreaseFloatPref", "DecreaseFloatPref"};
const std::set<std::string, std::less<>> kByNameCalls{"HasName", "EraseName", "LookupName"};
// Key types whose first member is the name: a key made outside the table (with its template
// arguments, so another Key, an input's say, is not taken for one).
const std::set<std::string, std::less<>> kKeyTypes{"Key", "BuiltKey", "Family"};

enum class Tok { word, punct, text, number };

struct Token {
  Tok kind;
  std::string text;
  int line;
};

// The cast is needed because std::isalnum is undefined for a negative char, which a non-ASCII byte
// can be.
bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The tokens of a C++ source, without comments; a string literal (of any prefix, raw or not)
// is one `text` token, adjacent ones included.
std::vector<Token> Tokens(const std::string& s) {
  std::vector<Token> out;
  int line = 1;
  size_t i = 0;
  auto count = [&](size_t from, size_t to) {
    line += static_cast<int>(std::count(s.begin() + from, s.begin() + to, '\n'));
  };
  while (i < s.size()) {
    char c = s[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (s.compare(i, 2, "//") == 0) {
      while (i < s.size() && s[i] != '\n') ++i;
    } else if (s.compare(i, 2, "/*") == 0) {
      size_t end = s.find("*/", i + 2);
      end = end == std::string::npos ? s.size() : end + 2;
      count(i, end);
      i = end;
    } else if (c == '"' || c == '\'') {
      // A backslash takes the next character with it, so an escaped quote does not end the
      // literal; that step can pass the end of the source, hence the clamp. The token is pushed
      // before its newlines are counted, so it keeps its starting line. A character literal leaves
      // no token.
      size_t j = i + 1;
      while (j < s.size() && s[j] != c) j += s[j] == '\\' ? 2 : 1;
      j = std::min(j + 1, s.size());
      if (c == '"') out.push_back({Tok::text, s.substr(i, j - i), line});
      count(i, j);
      i = j;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      // Takes in digit separators: 1'000 is one number, and its quote does not open a character
      // literal.
      size_t j = i;
      while (j < s.size() && (IsWordChar(s[j]) || s[j] == '.' || s[j] == '\'')) ++j;
      out.push_back({Tok::number, s.substr(i, j - i), line});
      i = j;
    } else if (IsWordChar(c)) {
      size_t j = i;
      while (j < s.size() && IsWordChar(s[j])) ++j;
      std::string word = s.substr(i, j - i);
      bool prefix = word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
      if (prefix && j < s.size() && s[j] == '"') {
        // A raw string: R"delim( ... )delim".
        size_t open = s.find('(', j);
        // For R"x(a)x" the closing text is )x", so a plain quote inside does not end the literal.
        std::string close = ")" + s.substr(j + 1, open - j - 1) + "\"";
        size_t end = s.find(close, open);
        end = end == std::string::npos ? s.size() : end + close.size();
        out.push_back({Tok::text, s.substr(i, end - i), line});
        count(i, end);
        i = end;
      } else if ((word == "u8" || word == "u" || word == "U" || word == "L") && j < s.size() &&
                 (s[j] == '"' || s[j] == '\'')) {
        i = j;  // the literal follows
      } else {
        out.push_back({Tok::word, std::move(word), line});
        i = j;
      }
    } else if (s.compare(i, 2, "::") == 0 || s.compare(i, 2, "->") == 0) {
      // Kept whole so that CheckFile finds the qualifier one token further back, and so that the >
      // of -> cannot close a template list. A >> becomes two tokens, one for each list it closes.
      out.push_back({Tok::punct, s.substr(i, 2), line});
      i += 2;
    } else {
      out.push_back({Tok::punct, std::string(1, c), line});
      ++i;
    }
  }
  return out;
}

// False past the end, so callers may look ahead freely; looking back needs a guard of their own,
// since i - 1 wraps at 0.
bool Is(const std::vector<Token>& t, size_t i, std::string_view text) {
  return i < t.size() && t[i].kind != Tok::text && t[i].text == text;
}

// Whether the first argument of the call whose opening bracket is at `open` holds a literal.
bool FirstArgumentSpellsText(const std::vector<Token>& t, size_t open) {
  // Brackets opened inside the argument. In (stored::kMoney.name, Cost("Hulk_Head")) the comma at
  // depth 0 ends the scan before the literal; in (Cost("a")) the literal is at depth 1 and does
  // not count.
  int depth = 0;
  for (size_t i = open + 1; i < t.size(); ++i) {
    const Token& tok = t[i];
    if (tok.kind == Tok::text && depth == 0) return true;
    if (tok.kind != Tok::punct) continue;
    if (tok.text == "(" || tok.text == "[" || tok.text == "{") ++depth;
    if (tok.text == ")" || tok.text == "]" || tok.text == "}") {
      if (depth == 0) return false;
      --depth;
    }
    if (tok.text == "," && depth == 0) return false;
  }
  return false;
}

// After a template name at `i`, followed by '<': the index past its matching '>'.
size_t PastTemplateArguments(const std::vector<Token>& t, size_t i) {
  // For BuiltKey<int32_t>{ with the name at i, the > is at i + 3 and the result is i + 4, the
  // brace. With no matching > the result is t.size(), where Is answers false.
  int depth = 0;
  for (size_t j = i + 1; j < t.size(); ++j) {
    if (Is(t, j, "<")) ++depth;
    if (Is(t, j, ">") && --depth == 0) return j + 1;
  }
  return t.size();
}

void CheckFile(const fs::path& root, const std::string& file, std::vector<layers::Problem>& out) {
  if (std::find(std::begin(kTableFiles), std::end(kTableFiles), file) != std::end(kTableFiles))
    return;
  bool mayCallStore = std::find(std::begin(kStoreCallers), std::end(kStoreCallers), file) !=
                      std::end(kStoreCallers);
  std::ifstream in(root / file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<Token> t = Tokens(text.str());
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].kind != Tok::word) continue;
    const std::string& w = t[i].text;
    bool scoped = i >= 2 && Is(t, i - 1, "::");
    bool member = i >= 1 && (Is(t, i - 1, ".") || Is(t, i - 1, "->"));
    // The argument is not looked at: a key held in a constant is as loose as a literal. Only the
    // name just before :: is compared, so cs::SettingsStore::SetInt matches too.
    if (scoped && Is(t, i - 2, "SettingsStore") && kStoreKeyCalls.contains(w) &&
        Is(t, i + 1, "(")) {
      if (!mayCallStore)
        out.push_back({file, t[i].line,
                       "SettingsStore::" + w +
                           " takes a key by hand: read and write through core/StoredKeys.h"});
      continue;
    }
    bool takesName = (scoped && Is(t, i - 2, "Pref") && kPrefCalls.contains(w)) ||
                     (scoped && Is(t, i - 2, "stored") && kByNameCalls.contains(w)) ||
                     (member && w == "For");
    if (takesName && Is(t, i + 1, "(") && FirstArgumentSpellsText(t, i + 1)) {
      out.push_back(
          {file, t[i].line, w + " is given a key spelled as text: use a key of core/StoredKeys.h"});
      continue;
    }
    if (kKeyTypes.contains(w) && Is(t, i + 1, "<")) {
      size_t next = PastTemplateArguments(t, i);
      // Lets a declaration such as Key<int32_t> k{"x"} match as well as the temporary
      // Key<int32_t>{"x"}.
      if (next < t.size() && t[next].kind == Tok::word) ++next;  // a variable's name
      if ((Is(t, next, "{") || Is(t, next, "(")) && FirstArgumentSpellsText(t, next))
        out.push_back({file, t[i].line,
                       "a " + w + " named by text outside the table: add it to core/StoredKeys.h"});
    }
  }
}

}  // namespace

std::vector<layers::Problem> FindLooseKeys(const fs::path& root) {
  std::vector<std::string_view> tops(std::begin(layers::kLayerOrder),
                                     std::end(layers::kLayerOrder));
  tops.push_back("bench");
  std::vector<std::string> files;
  for (std::string_view top : tops) {
    fs::path dir = root / top;
    // The iterator below throws on a missing folder, and a test's small tree has few of them.
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
        files.push_back(entry.path().lexically_relative(root).generic_string());
    }
  }
  // Directory order is unspecified; sorted names, with CheckFile going down each file, give
  // problems by file and then line.
  std::sort(files.begin(), files.end());
  std::vector<layers::Problem> problems;
  for (const std::string& file : files) CheckFile(root, file, problems);
  return problems;
}

}  // namespace cs::keycheck
