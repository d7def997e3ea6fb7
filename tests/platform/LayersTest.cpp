// The platform's folders stand in layers: no folder includes, directly or through others, a
// folder that includes it back. A loop would tie the folders together so none could be read,
// tested or replaced on its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace cs {
namespace {

using FolderGraph = std::map<std::string, std::set<std::string>>;

// Which platform folders each platform folder includes headers of (itself left out).
FolderGraph IncludesBetweenFolders(const std::filesystem::path& platform) {
  static const std::regex include(R"(#include\s+"platform/([^/"]+)/)");
  FolderGraph graph;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(platform)) {
    if (!entry.is_regular_file()) continue;
    std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::string from = entry.path().lexically_relative(platform).begin()->string();
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, include) && m[1] != from) graph[from].insert(m[1]);
  }
  return graph;
}

// One loop in the graph as "a -> b -> a", or empty when there is none.
std::string FindLoop(const FolderGraph& graph) {
  enum Mark { Unseen, OnPath, Done };
  std::map<std::string, Mark> mark;
  std::vector<std::string> path;
  std::string loop;
  std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
    mark[folder] = OnPath;
    path.push_back(folder);
    auto it = graph.find(folder);
    if (it != graph.end())
      for (const std::string& next : it->second) {
        if (mark[next] == OnPath) {
          auto start = std::find(path.begin(), path.end(), next);
          for (auto p = start; p != path.end(); ++p) loop += *p + " -> ";
          loop += next;
          return true;
        }
        if (mark[next] == Unseen && visit(next)) return true;
      }
    path.pop_back();
    mark[folder] = Done;
    return false;
  };
  for (const auto& [folder, _] : graph)
    if (mark[folder] == Unseen && visit(folder)) break;
  return loop;
}

TEST(PlatformLayers, TheLoopFinderSeesLongAndShortLoops) {
  EXPECT_EQ(FindLoop({{"scene", {"runtime"}}, {"runtime", {"scene"}}}),
            "runtime -> scene -> runtime");
  EXPECT_EQ(FindLoop({{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}), "a -> b -> c -> a");
  EXPECT_EQ(FindLoop({{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}}), "");
}

TEST(PlatformLayers, NoFolderIncludesItselfThroughOthers) {
  FolderGraph graph = IncludesBetweenFolders(std::filesystem::path(CS_SOURCE_DIR) / "platform");
  ASSERT_TRUE(graph.count("runtime")) << "the platform sources were not found";
  EXPECT_EQ(FindLoop(graph), "");
}

}  // namespace
}  // namespace cs
