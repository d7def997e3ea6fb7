// The story film of a fresh installation's guided run, through the local advertisement network:
// each skip offer with a watched and a cancelled video, and the first skip in the analytics file.
// A changed network mode reloads its video, so each change is given a moment before the press.
#include <gmock/gmock.h>

#include <fstream>

#include "GameProcess.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

int Reports(const std::filesystem::path& data, const std::string& name) {
  std::ifstream in(data / "analytics.jsonl");
  int n = 0;
  for (std::string line; std::getline(in, line);) n += json::parse(line)["name"] == name;
  return n;
}

TEST(StoryFilmScenario, EachSkipPaysOnlyForAWatchedVideo) {
  TempDir data;
  auto r = PlayLabelled(data.path(),
                        "wait 7.2\n"
                        "active videoSkipButton => offered\n"
                        "ads cancel\n"
                        "wait 0.5\n"
                        "press videoSkipButton\n"
                        "wait 1\n"
                        "active videoPlayer => after a cancelled first\n"
                        "active videoSkipButton => offered after a cancelled first\n"
                        "ads fill\n"
                        "wait 0.5\n"
                        "press videoSkipButton\n"
                        "wait 1\n"
                        "active videoPlayer => after a watched first\n"
                        "active videoSkipButton => offered after a watched first\n"
                        "active secondVideoSkipButton => second before its time\n"
                        "wait 5\n"
                        "active secondVideoSkipButton => second offered\n"
                        "ads cancel\n"
                        "wait 0.5\n"
                        "press secondVideoSkipButton\n"
                        "wait 1\n"
                        "active videoPlayer => after a cancelled second\n"
                        "active videoFrame1 => second frame\n"
                        "ads fill\n"
                        "wait 0.5\n"
                        "press secondVideoSkipButton\n"
                        "wait 1\n"
                        "active videoPlayer => after a watched second\n"
                        "active lastImage => picture waits\n"
                        "ads => flags\n"
                        "quit\n");
  const std::pair<const char*, bool> expected[] = {
      {"offered", true},
      {"after a cancelled first", false},
      {"offered after a cancelled first", true},
      {"after a watched first", true},
      {"offered after a watched first", false},
      {"second before its time", false},
      {"second offered", true},
      {"second frame", true},
      {"after a cancelled second", true},
      {"after a watched second", false},
      {"picture waits", true},
  };
  for (const auto& [label, shown] : expected) EXPECT_EQ(r[label], shown) << label;
  EXPECT_EQ(r["flags"]["raised"], json::array());
  // Once, for the watched first skip: the cancelled one is not a skip.
  EXPECT_EQ(Reports(data.path(), "videoOne_skipped"), 1);
}

}  // namespace
}  // namespace cs::test
