// The labels' rich-text subset: colours and bold nest and close, sizes apply, unknown tags and
// stray brackets are shown as typed, and what a player reads matches Text::plainText().
#include <gmock/gmock.h>

#include "platform/ui/RichText.h"
#include "platform/ui/Widgets.h"

namespace cs::test {
namespace {

// Marked-up strings are run through ParseRichText and the resulting spans compared with a table,
// each span holding a stretch of text with its colour, boldness and size. ParseHtmlColor is
// checked by itself on valid and malformed values. The last test joins the spans' text and
// compares it with what Text reports as plain. White is the base colour passed in, so it marks
// text outside a working colour tag.
const Color kWhite = Color::white();
const Color kRed = Color::FromBytes(255, 0, 0);
const Color kAmber = Color::FromBytes(255, 136, 0);

// The last value of a span is its size, with 0 where no size tag applies.
struct SpanCase {
  const char* text;
  std::vector<TextSpan> spans;
};

class RichTextSpans : public ::testing::TestWithParam<SpanCase> {};

TEST_P(RichTextSpans, SplitIntoLooks) {
  EXPECT_EQ(ParseRichText(GetParam().text, kWhite, false), GetParam().spans) << GetParam().text;
}

// Closing a tag restores the look around it: in the nested colour case, c is red again after the
// half-transparent b. A colour that cannot be read keeps the current one, yet its tags are still
// removed. The i tag is removed without effect, while the unknown u tag stays in the text.
INSTANTIATE_TEST_SUITE_P(
    Presentation, RichTextSpans,
    ::testing::Values(
        SpanCase{"plain", {{"plain", kWhite, false, 0}}},
        SpanCase{"<color=#ff0000>red</color> rest",
                 {{"red", kRed, false, 0}, {" rest", kWhite, false, 0}}},
        SpanCase{"<b>Day <color=#f80>3</color></b>!",
                 {{"Day ", kWhite, true, 0}, {"3", kAmber, true, 0}, {"!", kWhite, false, 0}}},
        SpanCase{"<color=red>a<color=#ff880080>b</color>c</color>",
                 {{"a", kRed, false, 0},
                  {"b", Color::FromBytes(255, 136, 0, 128), false, 0},
                  {"c", kRed, false, 0}}},
        SpanCase{"<size=50>Big</size> small",
                 {{"Big", kWhite, false, 50}, {" small", kWhite, false, 0}}},
        SpanCase{"<i>slanted</i>", {{"slanted", kWhite, false, 0}}},
        SpanCase{"open <b>to the end",
                 {{"open ", kWhite, false, 0}, {"to the end", kWhite, true, 0}}},
        SpanCase{"</b>stray close", {{"stray close", kWhite, false, 0}}},
        SpanCase{"a < b and <u>x</u>", {{"a < b and <u>x</u>", kWhite, false, 0}}},
        SpanCase{"<color=nonsense>kept colour</color>", {{"kept colour", kWhite, false, 0}}},
        SpanCase{"<color=\"#ff0000\">quoted</color>", {{"quoted", kRed, false, 0}}},
        SpanCase{"", {}}));

TEST(RichText, HtmlColoursInEveryWrittenForm) {
  struct Case {
    const char* value;
    std::optional<Color> color;
  };
  // Short forms double each digit: #f804 reads as ff, 88, 00, 44, so alpha is 0x44 = 68. Five
  // digits fit no form and give no colour, and names are matched whatever their case.
  const Case cases[] = {{"#ff8800", kAmber},
                        {"#F80", kAmber},
                        {"#ff880040", Color::FromBytes(255, 136, 0, 64)},
                        {"#f804", Color::FromBytes(255, 136, 0, 68)},
                        {"Yellow", Color::FromBytes(255, 255, 0)},
                        {"#ff888", std::nullopt},
                        {"#gg0000", std::nullopt},
                        {"", std::nullopt},
                        {"#", std::nullopt},
                        {"blurple", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseHtmlColor(c.value), c.color) << c.value;
}

TEST(RichText, WhatIsDrawnReadsLikeThePlainText) {
  for (const char* s :
       {"<b>Day <color=#f80>3</color></b>!", "<size=40>x</size>y", "a < b", "<i>z</i>"}) {
    Text t;
    t.text = s;
    std::string drawn;
    for (const TextSpan& sp : ParseRichText(s, kWhite, false)) drawn += sp.text;
    EXPECT_EQ(drawn, t.plainText()) << s;
  }
}

}  // namespace
}  // namespace cs::test
