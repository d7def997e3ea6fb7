// The include rules, first on small trees written for each rule, then on the game's own tree.
#include "LayerCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"

namespace cs::layers {
namespace {

using ::testing::HasSubstr;

// A source tree in a temporary directory; every header a file includes from the tree is
// created too, so includes written beside the file resolve as they would in the real tree.
class Tree {
 public:
  // Creates the parent folders first and returns the tree, so that calls can be chained.
  Tree& Write(const std::string& file, const std::string& text) {
    std::filesystem::create_directories((dir_ / file).parent_path());
    test::WriteBytes(dir_ / file, text);
    return *this;
  }
  // A file whose line 3 is `directive` (the first two lines are a comment and a blank), and
  // the tree's header it names by a path, unless that is already written.
  Tree& WriteWithInclude(const std::string& file, const std::string& directive) {
    // A directive in angle brackets has no quote, so no header is made for it and it is resolved
    // as written.
    size_t open = directive.find('"');
    if (open != std::string::npos) {
      // In #include "hud/Label.h" the quotes are at 9 and 21, which leaves 21 - 9 - 1 = 11
      // characters for the name.
      std::string header = directive.substr(open + 1, directive.rfind('"') - open - 1);
      std::filesystem::path at = header.starts_with("../")
                                     ? std::filesystem::path(file).parent_path() / header
                                     : std::filesystem::path(header);
      // A name without a slash, such as SDL_mixer.h, is not created, or it would be found beside
      // the file and count as a project header. The exists test protects a header written earlier
      // with an include of its own, which an empty file would wipe out of the cycle.
      if (header.find('/') != std::string::npos && !std::filesystem::exists(dir_.path() / at))
        Write(at.lexically_normal().string(), "");
    }
    return Write(file, "// " + file + "\n\n" + directive + "\n");
  }
  std::vector<Problem> Check() const { return CheckTree(dir_.path()); }

 private:
  test::TempDir dir_;
};

// Keeps only the cycle problems. The cycle cases also contain upward includes, such as core to
// floor, which CheckTree reports separately as layer problems.
std::vector<Problem> Cycles(const std::vector<Problem>& problems) {
  std::vector<Problem> cycles;
  for (const Problem& p : problems)
    if (p.message.starts_with("include cycle")) cycles.push_back(p);
  return cycles;
}

// The cycles run between folders, not files: in the first case floor/Shelf.h includes nothing, and
// floor/Shelf.cpp closes the loop. Each message is compared whole, which pins the starting folder,
// the order of the steps and the include quoted for each.
TEST(LayerCheck, ACycleIsReportedOnceWithOneIncludeOnEachEdge) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // file, its include directive
    std::string message;
  };
  const Case cases[] = {
      {"two folders",
       {{"core/GameManager.h", "#include \"floor/Shelf.h\""},
        {"floor/Shelf.cpp", "#include \"core/GameManager.h\""}},
       "include cycle core -> floor -> core: core/GameManager.h:3 includes \"floor/Shelf.h\"; "
       "floor/Shelf.cpp:3 includes \"core/GameManager.h\""},
      {"three folders, written from the alphabetically first",
       {{"floor/Shelf.h", "#include \"customers/Walk.h\""},
        {"customers/Walk.cpp", "#include \"catalog/Price.h\""},
        {"catalog/Price.h", "#include \"floor/Shelf.h\""}},
       "include cycle catalog -> floor -> customers -> catalog: catalog/Price.h:3 includes "
       "\"floor/Shelf.h\"; floor/Shelf.h:3 includes \"customers/Walk.h\"; customers/Walk.cpp:3 "
       "includes \"catalog/Price.h\""},
      {"platform backends are folders of their own",
       {{"platform/scene/GameObject.h", "#include \"platform/runtime/Runtime.h\""},
        {"platform/runtime/Runtime.cpp", "#  include \"platform/scene/GameObject.h\""}},
       "include cycle platform/runtime -> platform/scene -> platform/runtime: "
       "platform/runtime/Runtime.cpp:3 includes \"platform/scene/GameObject.h\"; "
       "platform/scene/GameObject.h:3 includes \"platform/runtime/Runtime.h\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tree tree;
    // Order matters within a case: a header created empty for one entry, such as catalog/Price.h,
    // gets its own include when a later entry writes it.
    for (const auto& [file, directive] : c.files) tree.WriteWithInclude(file, directive);
    std::vector<Problem> cycles = Cycles(tree.Check());
    // Each edge of the loop leads to the same cycle, so exactly one result shows that the
    // duplicates were folded. The assert also guards the indexing below.
    ASSERT_EQ(cycles.size(), 1u) << Describe(cycles);
    EXPECT_EQ(cycles[0].message, c.message);
    EXPECT_EQ(cycles[0].line, 3);
  }
}

// Covers neighbouring layers (services to hud, content to app) as well as distant ones, in the
// forbidden and the allowed direction. Each tree has a single include, so no cycle can add a
// second problem.
TEST(LayerCheck, AnIncludeOfAHigherLayerIsNamedByFileAndLine) {
  struct Case {
    const char* file;
    const char* directive;
    bool allowed;
  };
  // The second row climbs out of core/ with a relative path and must be judged like the first, by
  // the folder it ends up in.
  const Case cases[] = {
      {"core/Clock.cpp", "#include \"hud/Label.h\"", false},
      {"core/Clock.cpp", "#include \"../hud/Label.h\"", false},
      {"services/Ads.cpp", "#include \"hud/Label.h\"", false},
      {"catalog/Price.cpp", "#include \"customers/Walk.h\"", false},
      {"content/Scene.cpp", "#include \"app/Driver.h\"", false},
      {"hud/Label.cpp", "#include \"core/Clock.h\"", true},
      {"customers/Walk.cpp", "#include \"floor/Shelf.h\"", true},
      {"app/Driver.cpp", "#include \"content/Scene.h\"", true},
      {"floor/Shelf.cpp", "#include \"platform/scene/GameObject.h\"", true},
      {"floor/Shelf.cpp", "#include \"floor/ShelfKeys.h\"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.directive);
    Tree tree;
    tree.WriteWithInclude(c.file, c.directive);
    std::vector<Problem> problems = tree.Check();
    if (c.allowed) {
      EXPECT_TRUE(problems.empty()) << Describe(problems);
      continue;
    }
    // Exactly one problem is expected, because the header made for the include is empty and adds
    // none of its own.
    ASSERT_EQ(problems.size(), 1u) << Describe(problems);
    EXPECT_EQ(problems[0].file, c.file);
    EXPECT_EQ(problems[0].line, 3);
    EXPECT_THAT(problems[0].message, HasSubstr("a higher layer"));
  }
}

TEST(LayerCheck, OnlyPlatformSeesTheLibraries) {
  struct Case {
    const char* file;
    const char* directive;
    const char* library;  // null where the include is allowed
  };
  // The allowed rows each test a different way out: platform/ may use the libraries, tests/ and
  // bench/ are not scanned, and the standard library and json are not on the list.
  // platform/nav/DetourNav.h starts like a Detour header but is recognised as a project header
  // before library names are considered.
  const Case cases[] = {
      {"floor/Look.cpp", "#include <SDL.h>", "SDL"},
      {"app/main.cpp", "#include <SDL2/SDL_events.h>", "SDL"},
      {"hud/Sound.cpp", "#include \"SDL_mixer.h\"", "SDL"},
      {"content/Art.cpp", "#include <epoxy/gl.h>", "OpenGL"},
      {"content/Art.cpp", "#include <GL/gl.h>", "OpenGL"},
      {"core/Throw.cpp", "#include <btBulletDynamicsCommon.h>", "Bullet"},
      {"core/Throw.cpp", "#include <LinearMath/btVector3.h>", "Bullet"},
      {"floor/Door.cpp", "#include <BulletDynamics/Dynamics/btRigidBody.h>", "Bullet"},
      {"customers/Walk.cpp", "#include <DetourCrowd.h>", "Recast/Detour"},
      {"customers/Walk.cpp", "#include <DetourTileCacheBuilder.h>", "Recast/Detour"},
      {"customers/Walk.cpp", "#include <recastnavigation/Recast.h>", "Recast/Detour"},
      {"services/Save.cpp", "#include <sqlite3.h>", "SQLite"},
      {"platform/window/Window.cpp", "#include <SDL.h>", nullptr},
      {"platform/nav/DetourNav.h", "#include <DetourTileCache.h>", nullptr},
      {"platform/storage/Store.cpp", "#include <sqlite3.h>", nullptr},
      {"tests/floor/LookTest.cpp", "#include <SDL.h>", nullptr},
      {"bench/StoreBench.cpp", "#include <sqlite3.h>", nullptr},
      {"floor/Walk.cpp", "#include \"platform/nav/DetourNav.h\"", nullptr},
      {"core/Pref.cpp", "#include <nlohmann/json.hpp>", nullptr},
      {"core/Pref.cpp", "#include <vector>", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.directive);
    Tree tree;
    tree.WriteWithInclude(c.file, c.directive);
    std::vector<Problem> problems = tree.Check();
    if (!c.library) {
      EXPECT_TRUE(problems.empty()) << Describe(problems);
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << Describe(problems);
    EXPECT_EQ(problems[0].file, c.file);
    EXPECT_EQ(problems[0].line, 3);
    // Matches the library's name together with the word after it, so the header's own spelling in
    // the message, such as <SDL.h>, cannot satisfy the check.
    EXPECT_THAT(problems[0].message, HasSubstr(std::string(c.library) + " headers"));
  }
}

// The second file includes one platform backend from another, which is allowed; the count of one
// shows that only the reach into core/ is reported.
TEST(LayerCheck, PlatformNeverIncludesTheGame) {
  Tree tree;
  tree.WriteWithInclude("platform/scene/GameObject.cpp", "#include \"core/GameManager.h\"")
      .WriteWithInclude("platform/render/Renderer.cpp", "#include \"platform/scene/GameObject.h\"");
  std::vector<Problem> problems = tree.Check();
  ASSERT_EQ(problems.size(), 1u) << Describe(problems);
  EXPECT_EQ(problems[0].file, "platform/scene/GameObject.cpp");
  EXPECT_EQ(problems[0].line, 3);
  EXPECT_THAT(problems[0].message, HasSubstr("platform/ may not include the game's headers"));
}

// Several files here would be reported if they were read differently. The README.md names a higher
// layer but has no source extension, the file under tests/ uses SDL outside the scanned folders,
// and "Widget.h" has to resolve beside hud/Label.cpp. platform/Version.h sits directly in
// platform/, so including it from platform/scene is a one-way edge between two folders.
TEST(LayerCheck, ATreeThatKeepsTheRulesPasses) {
  Tree tree;
  // Folders the tree lacks (ambient/, game/) are skipped; a directive spelled with blanks, an
  // include beside the file and an include in a line comment are read as the compiler reads
  // them.
  tree.Write("platform/math/Vector.h", "#pragma once\n#include <cmath>\n")
      .Write("platform/Version.h", "#pragma once\n")
      .Write("platform/scene/GameObject.h",
             "#include \"platform/math/Vector.h\"\n#include \"platform/Version.h\"\n")
      .Write("platform/window/Window.cpp",
             "#include <SDL.h>\n#include <epoxy/gl.h>\n#include \"platform/scene/GameObject.h\"\n")
      .Write("core/Clock.h", "#pragma once\n#include \"platform/scene/GameObject.h\"\n")
      .Write("hud/Widget.h", "#pragma once\n")
      .Write("hud/Label.cpp", "#include \"Widget.h\"\n#include \"core/Clock.h\"\n")
      .Write("floor/Shelf.cpp",
             "  #  include \"hud/Widget.h\"\n// #include \"app/Driver.h\" was moved up\n")
      .Write("customers/Walk.cpp", "#include \"floor/Shelf.h\"\n#include <vector>\n")
      .Write("content/Scene.cpp", "#include \"customers/Walk.h\"\n#include \"core/Clock.h\"\n")
      .Write("app/main.cpp", "#include \"content/Scene.h\"\n#include <CLI/CLI.hpp>\n")
      .Write("tests/hud/LabelTest.cpp", "#include \"app/main.cpp\"\n#include <SDL.h>\n")
      .Write("content/data/README.md", "#include \"app/Driver.h\"\n");
  std::vector<Problem> problems = tree.Check();
  EXPECT_TRUE(problems.empty()) << Describe(problems);
}

// The game's own tree. The failure message lists every problem, one a line, so the whole list
// of includes to fix is in one place.
TEST(LayerCheck, RealTreeHasNoCycleOrForbiddenInclude) {
  // Runs the same check as the small trees, so a rule changed in CheckTree applies to both at
  // once.
  std::vector<Problem> problems = CheckTree(CS_SOURCE_DIR);
  EXPECT_TRUE(problems.empty()) << problems.size() << " include problems in " << CS_SOURCE_DIR
                                << " (layers " << LayerOrderText() << "):\n"
                                << Describe(problems);
}

}  // namespace
}  // namespace cs::layers
