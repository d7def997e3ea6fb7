// The script driver's `ads` command: how the local advertisement network answers rewarded
// requests, kept in the settings store, and what the rewarded offers are waiting for.
#include <gmock/gmock.h>

#include "GameProcess.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

// The rewarded side of an `ads` answer: the mode, the video on screen and the raised flags.
json RewardedPart(const json& reply) {
  if (!reply.contains("value") || !reply["value"].is_object()) return reply;
  json part = reply;
  json& value = part["value"];
  for (const char* key : {"resumeFromAds", "controller", "secondNetwork", "appOpen", "network"})
    value.erase(key);
  return part;
}

TEST(AdsCommand, TheNetworkModeIsSetByNameAndKeptAcrossRuns) {
  const char* ok = R"({"ok":true})";
  auto state = [](const char* mode) {
    return std::string(R"({"ok":true,"value":{"mode":")") + mode +
           R"(","showing":false,"raised":[],"rewardedAdButtonClicked":false}})";
  };
  struct Case {
    std::string line, reply;
  } cases[] = {
      {"ads", state("fill")},
      {"ads cancel", ok},
      {"ads", state("cancel")},
      {"pref get adsMode", R"({"ok":true,"value":"cancel"})"},
      {"ads sometimes",
       R"({"ok":false,"error":"unknown advertisement mode 'sometimes': fill, nofill, cancel or offline"})"},
      {"ads fill nofill",
       R"({"ok":false,"error":"usage: ads [fill|nofill|cancel|offline | loadfail N | showfail | age HOURS | interstitial | close | banner on|off | stars]"})"},
      {"ads", state("cancel")},
      // The video's stand-in is hidden until a video plays, and its close button with it.
      {"active rewardedVideo", R"({"ok":true,"value":false})"},
  };
  std::string script;
  for (const Case& c : cases) script += c.line + "\n";
  TempDir dir;
  GameRun run = RunGameScript(dir.path(), script + "quit\n");
  ASSERT_EQ(run.replies.size(), std::size(cases) + 1) << run.stderrText;
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(RewardedPart(run.replies[i]), json::parse(cases[i].reply)) << cases[i].line;

  GameRun next = RunGameScript(dir.path(),
                               "ads\n"
                               "ads offline\n"
                               "pref set adsMode string sometimes\n"
                               "ads\n");
  ASSERT_EQ(next.replies.size(), 4u) << next.stderrText;
  EXPECT_EQ(RewardedPart(next.replies[0]), json::parse(state("cancel")));
  // A stored name that is not a mode counts as fill, and the log says so.
  EXPECT_EQ(RewardedPart(next.replies[3]), json::parse(state("fill")));
  EXPECT_THAT(next.stderrText, ::testing::HasSubstr("Advertisement mode 'sometimes'"));
}

}  // namespace
}  // namespace cs::test
