// The text of the day history file: what a day end writes, and which texts a start accepts.
#include <gmock/gmock.h>

#include "core/DayHistoryFile.h"

namespace cs::test {
namespace {

// Day 1 ends in a loss and day 2 has nothing spent, so both signs of profit are covered. No profit
// is given here: the writer derives it as taken minus spent, 9550 - 12000 = -2450.
const DayHistoryData kTwoDays{{
    {1, 12000, 9550, 4, {{"Hulk_Head", RefusalReason::tooExpensive, 6}}},
    {2, 0, 310, 1, {{"Milk", RefusalReason::shelfEmpty, 1}, {"Soap", RefusalReason::stayLimit, 2}}},
}};

// Pins the exact text, member order included, then reads it back, so writer and reader cannot
// drift apart unnoticed.
TEST(DayHistoryText, IsCompactWithWholeCentsAndReadsBackAsTheSameDays) {
  std::string text = WriteDayHistory(kTwoDays);
  EXPECT_EQ(text, R"({"days":[)"
                  R"({"day":1,"spentCents":12000,"takenCents":9550,"profitCents":-2450,"served":4,)"
                  R"("refusals":[{"product":"Hulk_Head","reason":"tooExpensive","count":6}]},)"
                  R"({"day":2,"spentCents":0,"takenCents":310,"profitCents":310,"served":1,)"
                  R"("refusals":[{"product":"Milk","reason":"shelfEmpty","count":1},)"
                  R"({"product":"Soap","reason":"stayLimit","count":2}]}]})");
  EXPECT_EQ(ReadDayHistory(text), kTwoDays);
  EXPECT_EQ(WriteDayHistory({}), R"({"days":[]})");
  // An empty history is a valid value, distinct from the nullopt that a refused text gives.
  EXPECT_EQ(ReadDayHistory(R"({"days":[]})"), DayHistoryData{});
}

struct Refused {
  const char* text;
  const char* why;
};

// Each case pairs a text with a fragment that the message must contain; for a bad field the
// fragment gives its path, such as days[0].served.
class RefusedHistory : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedHistory, GivesNothingAndSaysWhy) {
  std::string why;
  EXPECT_EQ(ReadDayHistory(GetParam().text, &why), std::nullopt);
  EXPECT_THAT(why, ::testing::HasSubstr(GetParam().why));
}

// Supplies the day number and a trailing comma, so the argument must hold at least one member.
// AMOUNTS ends in a comma too and needs a member after it; its 250 - 100 = 150 adds up, which
// leaves the refusals as the only fault.
#define DAY(members) R"({"days":[{"day":1,)" members "}]}"
#define AMOUNTS R"("spentCents":100,"takenCents":250,"profitCents":150,"served":2,)"

// The spentCents cases leave out the later members, yet the message must still name spentCents.
// 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold exactly.
INSTANTIATE_TEST_SUITE_P(
    , RefusedHistory,
    ::testing::Values(
        Refused{"", "parse"}, Refused{"[]", "not a JSON object"}, Refused{"{}", "days: missing"},
        Refused{R"({"days":{}})", "days: not an array"},
        Refused{R"({"days":[7]})", "days[0]: not an object"},
        Refused{DAY(R"("spentCents":"lots")"), "days[0].spentCents: not an integer"},
        Refused{DAY(R"("spentCents":1.5)"), "days[0].spentCents: not an integer"},
        Refused{DAY(R"("spentCents":9007199254740993)"), "days[0].spentCents: out of range"},
        Refused{DAY(R"("spentCents":100,"takenCents":250,"profitCents":100,"served":2,)"
                    R"("refusals":[])"),
                "days[0].profitCents: not taken minus spent"},
        Refused{DAY(R"("spentCents":100,"takenCents":250,"profitCents":150,"served":-1,)"
                    R"("refusals":[])"),
                "days[0].served: out of range"},
        Refused{DAY(AMOUNTS R"("refusals":[{"product":"Milk","reason":"rude","count":1}])"),
                "days[0].refusals[0].reason: not a known reason"},
        Refused{DAY(AMOUNTS R"("refusals":[{"product":"Milk","reason":"shelfEmpty"}])"),
                "days[0].refusals[0].count: missing"},
        Refused{DAY(AMOUNTS R"("refusals":[{"product":7,"reason":"shelfEmpty","count":1}])"),
                "days[0].refusals[0].product: not a string"}));

}  // namespace
}  // namespace cs::test
