/*
 * Reads the include lines of a source tree as plain text and turns those that cross a folder
 * boundary into a graph between folders. Library and layer rules are judged one include at a time
 * while the graph is gathered; cycles are searched for afterwards, since the last file read can
 * still close one. The graph keeps one sample include for each ordered pair of folders, and
 * because files are visited in sorted order, that sample is the first by file and line. Both
 * passes add to one list, which is sorted before it is returned.
 */
#include "LayerCheck.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

namespace cs::layers {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPlatform = "platform";
// Extensions are matched exactly and case-sensitively, so a README.md inside a scanned folder is
// passed over.
constexpr std::string_view kSourceExtensions[] = {".h", ".hh", ".hpp", ".inl", ".ipp",
                                                  ".c", ".cc", ".cpp", ".cxx"};

struct Include {
  std::string file;  // the including file, relative to the root
  int line = 0;
  std::string spelled;  // as written: <SDL.h> or "core/Pref.h"
  std::string path;     // between the brackets or quotes
  // Only a quoted include is first looked up beside the including file.
  bool quoted = false;
};

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The size test comes first: for a shorter string the subtraction would wrap around and substr
// would throw.
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::string_view FirstComponent(std::string_view path) {
  return path.substr(0, path.find('/'));
}

// The index in kLayerOrder, or -1 for any other folder, platform and its backends included.
// Comparing two results means something only when both are game folders.
int LayerOf(std::string_view folder) {
  for (size_t i = 0; i < std::size(kLayerOrder); ++i)
    if (kLayerOrder[i] == folder) return static_cast<int>(i);
  return -1;
}

bool IsGameFolder(std::string_view folder) {
  return LayerOf(folder) >= 0;
}

bool IsScannedFolder(std::string_view top) {
  return top == kPlatform || IsGameFolder(top);
}

// The folder a file belongs to: its first path component, except that platform/ is split into
// its backends (platform/scene, platform/runtime, ...), which must not form cycles either.
std::string FolderOf(std::string_view relativePath) {
  std::string_view top = FirstComponent(relativePath);
  if (top != kPlatform) return std::string(top);
  // The min matters for the bare path "platform": skipping 8 + 1 characters of an 8-character
  // string would make substr throw.
  std::string_view rest = relativePath.substr(std::min(relativePath.size(), top.size() + 1));
  size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return std::string(top);  // a file directly in platform/
  // For "platform/scene/GameObject.h" the slash is at 5 in the rest, so the first 8 + 1 + 5 = 14
  // characters remain: "platform/scene". Deeper folders fall under the same backend.
  return std::string(relativePath.substr(0, top.size() + 1 + slash));
}

// The third-party library a header belongs to, or empty for everything else (the standard
// library, json, fmt, ...).
std::string_view LibraryOf(std::string_view path) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the base name.
  std::string_view base = path.substr(path.rfind('/') + 1);
  bool header = EndsWith(base, ".h");
  if (StartsWith(path, "SDL2/") || (header && StartsWith(base, "SDL"))) return "SDL";
  if (StartsWith(path, "epoxy/") || StartsWith(path, "GL/") || StartsWith(path, "GLES"))
    return "OpenGL";
  if (StartsWith(path, "bullet/") || StartsWith(path, "LinearMath/") ||
      StartsWith(path, "BulletCollision/") || StartsWith(path, "BulletDynamics/") ||
      (header && StartsWith(base, "bt")))
    return "Bullet";
  if (StartsWith(path, "recastnavigation/") ||
      (header && (StartsWith(base, "Recast") || StartsWith(base, "Detour"))))
    return "Recast/Detour";
  if (header && StartsWith(base, "sqlite3")) return "SQLite";
  return {};
}

// The include directive on one line, if it is one: `#  include <x>` or `# include "x"`.
std::optional<Include> ParseInclude(std::string_view text) {
  // Captures text by reference, so each call eats blanks from the front of what is still to be
  // parsed.
  auto skipBlanks = [&] {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  };
  skipBlanks();
  // A directive inside a line comment ends here, because its first non-blank character is a slash.
  if (!StartsWith(text, "#")) return std::nullopt;
  text.remove_prefix(1);
  skipBlanks();
  if (!StartsWith(text, "include")) return std::nullopt;
  text.remove_prefix(7);
  skipBlanks();
  // Drops an include of a macro, and also #include_next, whose leftover "_next" got past the
  // prefix test above.
  if (text.empty() || (text.front() != '<' && text.front() != '"')) return std::nullopt;
  char close = text.front() == '<' ? '>' : '"';
  // The search starts at 1 to step over the opening mark. For "core/Pref.h" in quotes, end is 12:
  // path takes the 11 characters between the quotes, spelled takes all 13.
  size_t end = text.find(close, 1);
  if (end == std::string_view::npos) return std::nullopt;
  Include inc;
  inc.quoted = close == '"';
  inc.path = std::string(text.substr(1, end - 1));
  inc.spelled = std::string(text.substr(0, end + 1));
  return inc;
}

// Counts every line from 1, directive or not, so the numbers match an editor's. A file that cannot
// be opened gives an empty list.
std::vector<Include> ReadIncludes(const fs::path& root, const std::string& relativeFile) {
  std::vector<Include> found;
  std::ifstream in(root / relativeFile);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (auto inc = ParseInclude(text)) {
      inc->file = relativeFile;
      inc->line = line;
      found.push_back(std::move(*inc));
    }
  }
  return found;
}

// The tree-relative path of a header of ours, or nothing for a library header. Headers are
// written from the root ("core/Pref.h"); a quoted name next to the including file counts too.
std::optional<std::string> ProjectHeader(const fs::path& root, const Include& inc) {
  if (inc.quoted) {
    fs::path beside = fs::path(inc.file).parent_path() / inc.path;
    // Normalizing is what exposes a climb out of the folder: "../hud/Label.h" in core/Clock.cpp is
    // core/../hud/Label.h, which FolderOf would otherwise assign to core.
    if (fs::is_regular_file(root / beside)) return beside.lexically_normal().generic_string();
  }
  // A path from the root is judged by its first folder alone, whether or not the file exists and
  // whichever brackets it was written in.
  if (IsScannedFolder(FirstComponent(inc.path)))
    return fs::path(inc.path).lexically_normal().generic_string();
  return std::nullopt;
}

std::vector<std::string> SourceFiles(const fs::path& root) {
  std::vector<std::string> files;
  std::vector<std::string_view> tops(std::begin(kLayerOrder), std::end(kLayerOrder));
  tops.push_back(kPlatform);
  for (std::string_view top : tops) {
    fs::path dir = root / top;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      std::string ext = entry.path().extension().string();
      if (std::find(std::begin(kSourceExtensions), std::end(kSourceExtensions), ext) ==
          std::end(kSourceExtensions))
        continue;
      // Generic form keeps '/' as the separator on every platform, which FirstComponent and
      // FolderOf split on.
      files.push_back(entry.path().lexically_relative(root).generic_string());
    }
  }
  // Directory iteration has no specified order; sorting fixes which include comes to stand for an
  // edge.
  std::sort(files.begin(), files.end());
  return files;
}

std::string Where(const Include& inc) {
  return inc.file + ":" + std::to_string(inc.line) + " includes " + inc.spelled;
}

}  // namespace

std::string LayerOrderText() {
  std::string list(kPlatform);
  for (std::string_view folder : kLayerOrder) list += " < " + std::string(folder);
  return list;
}

namespace {

using Edges = std::map<std::pair<std::string, std::string>, Include>;

// The shortest chain of folders from `from` to `to` along the edges, both ends included.
std::vector<std::string> ShortestPath(const Edges& edges, const std::string& from,
                                      const std::string& to) {
  // Doubles as the visited set of the breadth-first search. The start's empty parent is what stops
  // the walk back below.
  std::map<std::string, std::string> cameFrom{{from, ""}};
  std::deque<std::string> queue{from};
  while (!queue.empty()) {
    std::string at = queue.front();
    queue.pop_front();
    if (at == to) break;
    // An empty string sorts before every name, so lower_bound lands on the first edge leaving
    // `at`; the edges of one folder are contiguous in the map.
    for (auto it = edges.lower_bound({at, ""}); it != edges.end() && it->first.first == at; ++it)
      if (cameFrom.emplace(it->first.second, at).second) queue.push_back(it->first.second);
  }
  if (!cameFrom.contains(to)) return {};
  std::vector<std::string> path;
  for (std::string at = to; !at.empty(); at = cameFrom[at]) path.push_back(at);
  std::reverse(path.begin(), path.end());
  return path;
}

// One problem per distinct cycle: for each include edge that lies on a cycle, the shortest
// cycle through it, so every edge to cut shows up at least once.
void FindCycles(const Edges& edges, std::vector<Problem>& problems) {
  std::set<std::vector<std::string>> reported;
  for (const auto& [edge, include] : edges) {
    // A way back from the edge's target to its source means the edge lies on a cycle.
    std::vector<std::string> back = ShortestPath(edges, edge.second, edge.first);
    if (back.empty()) continue;
    std::vector<std::string> cycle{edge.first};
    // The last folder of the way back is edge.first again and is left out: core -> floor with the
    // way back {floor, core} gives {core, floor}.
    cycle.insert(cycle.end(), back.begin(), back.end() - 1);
    // Starting at the alphabetically smallest folder gives one cycle one spelling, so {floor,
    // core}, found from the opposite edge, becomes {core, floor} and is dropped as a duplicate.
    std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
    if (!reported.insert(cycle).second) continue;

    std::string names, steps;
    for (size_t i = 0; i < cycle.size(); ++i) {
      // at() finds every pair because neighbours in the cycle are joined by an edge; the modulo
      // joins the last folder to the first.
      const Include& step = edges.at({cycle[i], cycle[(i + 1) % cycle.size()]});
      names += cycle[i] + " -> ";
      steps += (i ? "; " : "") + Where(step);
    }
    const Include& first = edges.at({cycle[0], cycle[1 % cycle.size()]});
    problems.push_back(
        {first.file, first.line, "include cycle " + names + cycle[0] + ": " + steps});
  }
}

}  // namespace

std::vector<Problem> CheckTree(const fs::path& root) {
  std::vector<Problem> problems;
  Edges edges;
  for (const std::string& file : SourceFiles(root)) {
    const std::string from = FolderOf(file);
    const bool fromGame = IsGameFolder(from);
    for (const Include& inc : ReadIncludes(root, file)) {
      std::optional<std::string> header = ProjectHeader(root, inc);
      if (!header) {
        std::string_view library = LibraryOf(inc.path);
        // Reached only when the header is not one of ours, so a project header whose name looks
        // like a library's is not caught here. Platform files pass.
        if (fromGame && !library.empty())
          problems.push_back({file, inc.line,
                              inc.spelled + ": game code may not include " + std::string(library) +
                                  " headers; only platform/ sees the libraries"});
        continue;
      }
      const std::string to = FolderOf(*header);
      if (to == from || !IsScannedFolder(FirstComponent(to))) continue;
      // emplace leaves an existing entry alone, so the first include seen stays the sample.
      // Forbidden includes are added too, and one of them may be reported a second time as part of
      // a cycle.
      edges.emplace(std::make_pair(from, to), inc);
      if (!fromGame && IsGameFolder(to)) {
        problems.push_back(
            {file, inc.line,
             inc.spelled + ": platform/ may not include the game's headers (" + to + "/)"});
      } else if (fromGame && IsGameFolder(to) && LayerOf(to) > LayerOf(from)) {
        problems.push_back(
            {file, inc.line,
             inc.spelled + ": " + from + "/ may not include " + to + "/, a higher layer"});
      }
    }
  }
  FindCycles(edges, problems);
  // Being stable, the sort leaves a rule problem ahead of a cycle problem on the same line, since
  // cycles were appended last.
  std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
    return std::tie(a.file, a.line) < std::tie(b.file, b.line);
  });
  return problems;
}

std::string Describe(const std::vector<Problem>& problems) {
  std::string text;
  for (const Problem& p : problems)
    text += p.file + ":" + std::to_string(p.line) + ": " + p.message + "\n";
  return text;
}

}  // namespace cs::layers
