/*
 * Checks the JSON helpers: two writers, compact and four-space indented, and a parser that answers
 * malformed text by returning nothing instead of throwing.
 */
#include "platform/storage/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace cs {
namespace {

TEST(Json, CompactAndPrettyLayouts) {
  const nlohmann::json value = {{"a", 1}, {"b", {true, nullptr}}};
  EXPECT_EQ(ToCompactJson(value), R"({"a":1,"b":[true,null]})");
  EXPECT_EQ(ToPrettyJson(value),
            "{\n    \"a\": 1,\n    \"b\": [\n        true,\n        null\n    ]\n}");
}

TEST(Json, InvalidUtf8IsReplacedInsteadOfThrowing) {
  // The byte 0xFF cannot occur in UTF-8; the writer puts U+FFFD in its place, which encodes as EF
  // BF BD.
  const nlohmann::json value = std::string("shop \xff name");
  EXPECT_EQ(ToCompactJson(value), "\"shop \xEF\xBF\xBD name\"");
}

TEST(Json, ParseRoundTripsWhatItWrote) {
  const nlohmann::json value = {{"price", 12.5}, {"name", "milk"}, {"ids", {1, 2, 3}}};
  EXPECT_EQ(ParseJson(ToPrettyJson(value)), value);
}

TEST(Json, MalformedTextGivesNothingAndAReason) {
  const char* cases[] = {"", "{", "{\"a\":}", "[1,2", "{} trailing", "nul", "\"unterminated"};
  for (const char* text : cases) {
    std::string error;
    EXPECT_EQ(ParseJson(text, &error), std::nullopt) << text;
    EXPECT_FALSE(error.empty()) << text;
    // The error pointer is optional, and leaving it out must not change the result.
    EXPECT_EQ(ParseJson(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace cs
