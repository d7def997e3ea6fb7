// The guided run as a tester reads it in the analytics file: the first box picked up, the empty
// box thrown away and the store opened, in that order, and nothing in the file but the time, the
// name and the parameters of each report.
#include <gmock/gmock.h>

#include <fstream>

#include "GameProcess.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

TEST(AnalyticsScenario, TheGuidedRunReportsItsStepsInOrder) {
  TempDir data;
  std::string stock = Repeat("press _interractButton\nframes 3\n", 8);
  PlayLabelled(data.path(),
               // From the splash to the opening picture closed and a look around, then the
               // guided run's box onto its rack, into the bin, the price set and the store opened.
               "wait 7.2\n"
               "press lastImage\n"
               "wait 1.1\n"
               "look 1.5\n"  // the drag hint goes, and the box can be taken
               "goto tutorialBox\n"
               "aim tutorialBox\n"
               "frames 3\n"
               "press _interractButton\n"
               "press _openBoxButton\n"
               "goto Rack1\n"
               "aim Rack1/Shelf3\n"
               "frames 3\n" +
                   stock +
                   "goto TrashBin\n"
                   "frames 5\n"
                   "press _throwButton\n"
                   "wait 1.6\n"
                   "goto Rack1\n"
                   "aim Rack1/Shelf3\n"
                   "frames 3\n"
                   "press priceButton\n"
                   "press plus\n"
                   "press OKButton\n"
                   "goto SignBoard\n"
                   "aim SignBoard\n"
                   "frames 3\n"
                   "press _interractButton\n"
                   "frames 2\n"
                   "quit\n");
  std::ifstream in(data / "analytics.jsonl");
  std::vector<std::string> tutorial;
  for (std::string line; std::getline(in, line);) {
    json report = json::parse(line);
    EXPECT_EQ(report.size(), 3u) << line;
    EXPECT_TRUE(report.contains("time") && report.contains("name") && report.contains("parameters"))
        << line;
    std::string name = report["name"];
    if (name.rfind("Tutorial_", 0) == 0) tutorial.push_back(name);
  }
  EXPECT_THAT(tutorial, ::testing::ElementsAre("Tutorial_Box_Picked", "Tutorial_Box_Throw",
                                               "Tutorial_Shop_Open"));
}

}  // namespace
}  // namespace cs::test
