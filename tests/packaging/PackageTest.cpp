// The Debian package as a player gets it: built by CPack from this build tree, resolvable by
// apt, unpacked into a scratch root and started from there, far from the source tree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "Shell.h"
#include "TempDir.h"

namespace cs::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Builds the package into `dir` and returns the .deb's path (empty, after a failure, when none).
fs::path BuildPackage(const fs::path& dir) {
  ShellRun made = RunShell("cd " + Quoted(dir.string()) + " && cpack --config " +
                           Quoted(std::string(CS_BUILD_DIR) + "/CPackConfig.cmake") + " -B " +
                           Quoted(dir.string()));
  EXPECT_EQ(made.exitCode, 0) << made.output;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".deb") return entry.path();
  ADD_FAILURE() << "no .deb in " << dir << ":\n" << made.output;
  return {};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string Trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(" \t"));
  s.erase(s.find_last_not_of(" \t\r") + 1);
  return s;
}

// A PNG's width and height from its header.
std::pair<int, int> PngSize(const fs::path& file) {
  std::string bytes = ReadBytes(file);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto word = [&](size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) |
           (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) |
           static_cast<unsigned char>(bytes[at + 3]);
  };
  return {word(16), word(20)};
}

TEST(Package, ResolvesUnpacksAndTheInstalledGameRunsFromItsOwnRoot) {
  TempDir work;
  fs::path deb = BuildPackage(work.path());
  ASSERT_FALSE(deb.empty());

  ShellRun apt = RunShell("apt-get install --simulate " + Quoted(deb.string()));
  EXPECT_EQ(apt.exitCode, 0) << apt.output;
  EXPECT_THAT(apt.output, HasSubstr("cornershop"));

  // Only files under /usr, and no maintainer scripts: removing the package touches nothing of
  // the players' (their saves are in their home folders).
  for (const std::string& line : Lines(RunShell("dpkg-deb -c " + Quoted(deb.string())).output))
    EXPECT_THAT(line, HasSubstr(" ./usr/"));
  fs::path control = work / "control";
  ASSERT_EQ(
      RunShell("dpkg-deb -e " + Quoted(deb.string()) + " " + Quoted(control.string())).exitCode, 0);
  std::set<std::string> controlFiles;
  for (const auto& entry : fs::directory_iterator(control))
    controlFiles.insert(entry.path().filename());
  EXPECT_EQ(controlFiles, (std::set<std::string>{"control", "md5sums"}));

  fs::path root = work / "root";
  ShellRun unpacked = RunShell("dpkg -x " + Quoted(deb.string()) + " " + Quoted(root.string()));
  ASSERT_EQ(unpacked.exitCode, 0) << unpacked.output;
  fs::path game = root / "usr/bin/cornershop";
  ASSERT_TRUE(fs::is_regular_file(game));

  fs::path entry = root / "usr/share/applications/cornershop.desktop";
  ShellRun valid = RunShell("desktop-file-validate " + Quoted(entry.string()));
  EXPECT_EQ(valid.exitCode, 0) << valid.output;
  EXPECT_EQ(valid.output, "");
  std::string entryText = ReadBytes(entry);
  EXPECT_THAT(entryText, HasSubstr("\nExec=cornershop\n"));
  EXPECT_THAT(entryText, HasSubstr("\nIcon=cornershop\n"));
  for (int size : {48, 64, 128, 256}) {
    std::string edge = std::to_string(size);
    fs::path icon = root / "usr/share/icons/hicolor" / (edge + "x" + edge) / "apps/cornershop.png";
    EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
  }

  // Started from the scratch root, with the working folder there too.
  fs::path data = work / "data";
  std::ofstream(work / "script.txt") << "frames 5\nstate\nquit\n";
  ShellRun played =
      RunShell("(cd " + Quoted(root.string()) + " && ./usr/bin/cornershop --headless " +
               "--data-dir " + Quoted(data.string()) + " --script " +
               Quoted((work / "script.txt").string()) + " 2>/dev/null)");
  ASSERT_EQ(played.exitCode, 0) << played.output;
  std::vector<std::string> replies = Lines(played.output);
  ASSERT_EQ(replies.size(), 3u) << played.output;
  for (const std::string& reply : replies) EXPECT_THAT(reply, HasSubstr("\"ok\":true"));
  EXPECT_TRUE(fs::exists(data / "settings.db"));

  ShellRun version = RunShell(Quoted(game.string()) + " --version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_TRUE(std::regex_search(
      version.output, std::regex(R"(^cornershop \d+\.\d+ \(commit ([0-9a-f]{12}|unknown))")))
      << version.output;
  ShellRun paths = RunShell(Quoted(game.string()) + " --paths --data-dir " + Quoted(data.string()));
  EXPECT_EQ(paths.exitCode, 0);
  EXPECT_THAT(paths.output, HasSubstr("log: " + (data / "cornershop.log").string() + "\n"));
  EXPECT_THAT(paths.output, HasSubstr("crash report: " + (data / "crash.txt").string() + "\n"));

  // In a window it finds its font through the installed font package, not the source tree.
  fs::path shot = work / "shot.png";
  ShellRun windowed = RunShell("cd " + Quoted(root.string()) +
                               " && xvfb-run -a -s '-screen 0 640x360x24' ./usr/bin/cornershop " +
                               "--width 640 --height 360 --data-dir " + Quoted(data.string()) +
                               " --screenshot-after 0.3 " + Quoted(shot.string()));
  EXPECT_EQ(windowed.exitCode, 0) << windowed.output;
  EXPECT_EQ(PngSize(shot), std::make_pair(640, 360)) << windowed.output;

  // A font shipped beside the game (share/cornershop/fonts under its prefix) is found from the
  // executable's own folder, with the system's font folder hidden behind an empty one in a mount
  // namespace of the test's own.
  fs::path shipped = root / "usr/share/cornershop/fonts";
  fs::create_directories(shipped);
  fs::copy_file(fs::path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                shipped / "DejaVuSans.ttf");
  fs::create_directories(work / "empty");
  fs::remove(shot);
  ShellRun beside =
      RunShell("unshare -m sh -c " +
               Quoted("mount --bind " + Quoted((work / "empty").string()) +
                      " /usr/share/fonts/truetype/dejavu && cd " + Quoted(root.string()) +
                      " && xvfb-run -a -s '-screen 0 640x360x24' ./usr/bin/cornershop --width 640 "
                      "--height 360 --data-dir " +
                      Quoted(data.string()) + " --screenshot-after 0.3 " + Quoted(shot.string())));
  if (beside.output.rfind("unshare:", 0) == 0 || beside.output.rfind("mount:", 0) == 0) {
    std::cout << "no mount namespace here, the font beside the game is not tried: "
              << beside.output;
    return;
  }
  EXPECT_EQ(beside.exitCode, 0) << beside.output;
  EXPECT_EQ(PngSize(shot), std::make_pair(640, 360)) << beside.output;
}

// The package's Depends: what dpkg-shlibdeps made of the binary's NEEDED libraries, which must be
// the packages those libraries come from, plus what the game opens at run time.
TEST(Package, DependsOnThePackagesOfItsLibrariesAndOnGlMesaAndTheFont) {
  TempDir work;
  fs::path deb = BuildPackage(work.path());
  ASSERT_FALSE(deb.empty());
  std::set<std::string> depends;
  std::stringstream field(RunShell("dpkg-deb -f " + Quoted(deb.string()) + " Depends").output);
  for (std::string item; std::getline(field, item, ',');)
    depends.insert(Trimmed(item.substr(0, item.find('('))));

  fs::path root = work / "root";
  ASSERT_EQ(RunShell("dpkg -x " + Quoted(deb.string()) + " " + Quoted(root.string())).exitCode, 0);
  // Where each NEEDED library is, as the dynamic loader finds it.
  std::vector<std::string> paths;
  std::string cache = RunShell("ldconfig -p").output;
  std::regex needed(R"(^\s*NEEDED\s+(\S+))");
  for (const std::string& line :
       Lines(RunShell("objdump -p " + Quoted((root / "usr/bin/cornershop").string())).output)) {
    std::smatch m;
    if (!std::regex_search(line, m, needed)) continue;
    std::smatch where;
    std::regex entry("\\n\\s*" + std::regex_replace(m[1].str(), std::regex(R"([.+])"), "\\$&") +
                     R"( \([^)]*x86-64[^)]*\) => (\S+))");
    ASSERT_TRUE(std::regex_search(cache, where, entry)) << "ldconfig does not know " << m[1];
    paths.push_back(where[1].str());
  }
  // dpkg knows a library by the path its package installed, with or without the /usr prefix:
  // both spellings of every path go to one query, which answers "package:arch: path" for those
  // it knows.
  auto otherSpelling = [](const std::string& path) {
    return path.rfind("/usr/", 0) == 0 ? path.substr(4) : "/usr" + path;
  };
  std::string asked;
  for (const std::string& path : paths)
    asked += " " + Quoted(path) + " " + Quoted(otherSpelling(path));
  std::map<std::string, std::string> ownerOf;
  for (const std::string& line : Lines(RunShell("dpkg -S" + asked).output)) {
    size_t split = line.find(": /");
    if (split == std::string::npos || line.rfind("diversion", 0) == 0) continue;
    ownerOf[line.substr(split + 2)] = line.substr(0, line.find(':'));
  }
  // Each library's package, by its name and the names it provides: the shlibs file of a library
  // may name a virtual package (libspdlog1.10 provides libspdlog1.10-fmt9).
  std::vector<std::string> packages;
  for (const std::string& path : paths) {
    std::string package = ownerOf.count(path) ? ownerOf[path] : ownerOf[otherSpelling(path)];
    ASSERT_FALSE(package.empty()) << "no package owns " << path;
    packages.push_back(package);
  }
  std::string names;
  for (const std::string& package : packages) names += " " + Quoted(package);
  std::map<std::string, std::set<std::string>> provided;
  for (const std::string& line :
       Lines(RunShell("dpkg-query -W -f='${Package}\\t${Provides}\\n'" + names).output)) {
    std::string package = line.substr(0, line.find('\t'));
    provided[package].insert(package);
    std::stringstream provides(line.substr(std::min(line.size(), package.size() + 1)));
    for (std::string item; std::getline(provides, item, ',');)
      if (!Trimmed(item).empty()) provided[package].insert(Trimmed(item.substr(0, item.find('('))));
  }
  std::vector<std::set<std::string>> owners;
  for (const std::string& package : packages)
    owners.push_back(provided.count(package) ? provided[package] : std::set<std::string>{package});
  ASSERT_GT(owners.size(), 5u);

  std::set<std::string> unexplained = depends;
  for (const char* extra :
       {"libgl1", "libgl1-mesa-dri", "fonts-dejavu-core", "fonts-material-design-icons-iconfont"}) {
    EXPECT_EQ(unexplained.erase(extra), 1u) << extra << " is missing from Depends";
  }
  for (const auto& names : owners) {
    bool named = false;
    for (const std::string& name : names) named = unexplained.count(name) > 0 || named;
    EXPECT_TRUE(named) << "Depends names none of " << ::testing::PrintToString(names);
  }
  for (const auto& names : owners)
    for (const std::string& name : names) unexplained.erase(name);
  EXPECT_THAT(unexplained, ::testing::IsEmpty()) << "in Depends, and no NEEDED library's package";
}

}  // namespace
}  // namespace cs::test
