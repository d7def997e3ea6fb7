// `cornershop simulate` plays real days: one day for two seeds in two game processes, and each
// seed's JSON line agrees with the day the game itself kept in its history (the amounts, the
// customers served, the refusals), with the money the player watched, and with the sales it
// settled by hand. Its options refuse what they cannot play.
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "GameProcess.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

struct Finished {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

Finished RunSimulate(const std::string& args) {
  std::string command = std::string(CS_GAME_BINARY) + " simulate " + args + " 2>&1";
  Finished f;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return f;
  std::array<char, 4096> chunk;
  for (size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), p)) > 0;)
    f.output.append(chunk.data(), n);
  int status = pclose(p);
  f.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return f;
}

int64_t Cents(const json& amount) {
  return std::llround(amount.get<double>() * 100);
}

// The history's refusals as the lines give them: {reason: {product: count}}.
json ByReason(const json& list) {
  json out = json::object();
  for (const json& r : list)
    out[r["reason"].get<std::string>()][r["product"].get<std::string>()] = r["count"];
  return out;
}

TEST(SimulateSeason, OneDayForTwoSeedsAgreesWithTheHistoryTheGameKept) {
  TempDir out;
  Finished run =
      RunSimulate("--days 1 --seed 1,2 --jobs 2 --policy market --out " + out.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, ::testing::HasSubstr("2/2 days done"));

  std::ifstream file(out / "days.jsonl");
  std::vector<json> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  for (size_t i = 0; i < lines.size(); ++i) {
    const json& l = lines[i];
    SCOPED_TRACE("seed " + std::to_string(i + 1));
    EXPECT_EQ(l["seed"], i + 1) << "the lines come in seed order";
    EXPECT_EQ(l["policy"], "market");
    EXPECT_EQ(l["day"], 1);

    std::filesystem::path data = out / "runs" / "market" / std::to_string(i + 1) / "data";
    auto game = PlayLabelled(data, "scene GamePlay\nframes 1\ndays => days\nstate => state\n");
    ASSERT_EQ(game["days"].size(), 1u) << game["days"].dump();
    const json& kept = game["days"][0];
    EXPECT_EQ(kept["day"], l["day"]);
    EXPECT_EQ(Cents(kept["spent"]), Cents(l["spent"]));
    EXPECT_EQ(Cents(kept["taken"]), Cents(l["taken"]));
    EXPECT_EQ(Cents(kept["profit"]), Cents(l["profit"]));
    EXPECT_EQ(kept["served"], l["served"]);
    EXPECT_EQ(ByReason(kept["refusals"]), l["refusals"]);

    // Before a cashier is hired every sale is settled by the player's own hand.
    EXPECT_EQ(l["servedByHand"], l["served"]);
    EXPECT_GT(l["served"].get<int>(), 0) << "a day of an open, stocked store sells something";
    EXPECT_GT(l["boxesOrdered"].get<int>(), 0);
    // The money moves by the day's takings less its spending, to the cent.
    EXPECT_EQ(Cents(l["moneyStart"]), 10000) << "a fresh save starts with 100";
    EXPECT_EQ(Cents(l["moneyEnd"]) - Cents(l["moneyStart"]), Cents(l["taken"]) - Cents(l["spent"]));
    EXPECT_EQ(Cents(game["state"]["state"]["money"]), Cents(l["moneyEnd"]));
    EXPECT_EQ(game["state"]["state"]["level"], l["level"]);
    EXPECT_EQ(game["state"]["state"]["day"], 2) << "the next morning waits";
  }

  std::ifstream svg(out / "report.svg");
  std::string chart((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
  EXPECT_THAT(chart, ::testing::StartsWith("<svg"));
  EXPECT_THAT(chart, ::testing::HasSubstr("market (2 seeds)"));
  std::ifstream md(out / "report.md");
  std::string table((std::istreambuf_iterator<char>(md)), std::istreambuf_iterator<char>());
  EXPECT_THAT(table, ::testing::HasSubstr("| market | 1 | 2 |"));
  EXPECT_THAT(table, ::testing::HasSubstr("\"tutsDone\" and \"tuts\""));
}

TEST(SimulateSeason, OptionsItCannotPlayAreRefusedBeforeAnyGameStarts) {
  TempDir out;
  struct Case {
    const char* args;
    const char* says;
  } cases[] = {
      {"--seed 5-3", "--seed"},
      {"--seed 1,,2", "--seed"},
      {"--seed x", "--seed"},
      {"--policy greedy", "--policy"},
      {"--policy markup:", "--policy"},
      {"--policy markup:-5", "--policy"},
      {"--policy markup:1x", "--policy"},
      {"--days 0", "--days"},
      {"--jobs 0", "--jobs"},
  };
  for (const Case& c : cases) {
    Finished f = RunSimulate(std::string(c.args) + " --out " + out.path().string());
    EXPECT_EQ(f.exitCode, 2) << c.args << ": " << f.output;
    EXPECT_THAT(f.output, ::testing::HasSubstr(c.says)) << c.args;
  }
  EXPECT_FALSE(std::filesystem::exists(out / "runs")) << "no game was started";
}

}  // namespace
}  // namespace cs::test
