// The main menu's addresses: which addresses pass as well formed, and what a bad links file says.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "content/MenuLinks.h"

namespace cs::test {
namespace {

using content::IsWellFormedAddress;
using content::MenuLinks;
using content::ReadMenuLinks;

// Near pairs mark the limits: a hyphen may stand inside a host label but not start it, and a colon
// must be followed by a port made of digits, so 8443 passes while an empty port and 80a fail.
// Blanks are refused in the host and in the path, and so is a control character.
TEST(MenuLinks, OnlyWellFormedWebAddressesPass) {
  struct Case {
    const char* address;
    bool ok;
  } cases[] = {
      {"https://cornershop.example.com/privacy-policy", true},
      {"http://example.com", true},
      {"https://apps.example.com:8443/store/details?id=com.cornershop.game", true},
      {"https://a-b.example.com/x#top", true},
      {"", false},
      {"cornershop.example.com/privacy", false},        // no scheme
      {"ftp://example.com/file", false},                // not a web address
      {"javascript://example.com/%0Aalert(1)", false},  // not a web address either
      {"https:///privacy", false},                      // no host
      {"https://exa mple.com", false},                  // a blank
      {"https://example.com/a b", false},
      {"https://example..com", false},  // an empty label
      {"https://-example.com", false},
      {"https://example.com:", false},  // an empty port
      {"https://example.com:80a/", false},
      {"https://exa_mple.com", false},
      {"https://example.com/\x01", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWellFormedAddress(c.address), c.ok) << c.address;
}

// The placeholder {id} in the rate address is replaced by applicationId while reading, so callers
// get an address ready to open. The other addresses come through as written.
TEST(MenuLinks, TheRateAddressCarriesTheIdentifierAndABadFileNamesItsField) {
  const char* good = R"({"applicationId": "com.cornershop.game",
    "rateAddress": "https://apps.example.com/details?id={id}",
    "privacyPolicy": "https://cornershop.example.com/privacy",
    "termsOfUse": "https://cornershop.example.com/terms",
    "moreGames": "https://apps.example.com/developer"})";
  MenuLinks links;
  std::string error;
  ASSERT_TRUE(ReadMenuLinks(good, "links.json", links, &error)) << error;
  EXPECT_EQ(links.rateAddress, "https://apps.example.com/details?id=com.cornershop.game");
  EXPECT_EQ(links.termsOfUse, "https://cornershop.example.com/terms");

  auto with = [&](const std::string& field, const std::string& value) {
    nlohmann::json doc = nlohmann::json::parse(good);
    if (value == "<none>")
      doc.erase(field);
    else
      doc[field] = value;
    return doc.dump();
  };
  // Apart from the first row, which is not an object at all, each text differs from the good file
  // in one field, so the message has to name that field. A rate address without {id} is well
  // formed as an address and is still refused, because the identifier would have nowhere to go.
  struct Case {
    std::string text, message;
  } cases[] = {
      {"[1]", "links.json: not a JSON object"},
      {with("privacyPolicy", "www.example.com/privacy"),
       "links.json: field \"privacyPolicy\": \"www.example.com/privacy\" is not a well-formed "
       "http(s) address"},
      {with("moreGames", "<none>"), "links.json: field \"moreGames\": missing or not a text"},
      {with("rateAddress", "https://apps.example.com/details"),
       "links.json: field \"rateAddress\": needs \"{id}\" where the application's identifier goes"},
      {with("applicationId", "com game"),
       "links.json: field \"applicationId\": \"com game\" may hold only letters, digits, dots and "
       "underscores"},
      {with("homePage", "https://example.com"), "links.json: field \"homePage\": unknown"},
  };
  for (const Case& c : cases) {
    // A fresh result and message for each row, so nothing left by an earlier failure can satisfy
    // the comparison.
    MenuLinks out;
    std::string why;
    EXPECT_FALSE(ReadMenuLinks(c.text, "links.json", out, &why)) << c.text;
    EXPECT_EQ(why, c.message);
  }
}

// Checks the addresses as the game gets them, so the rate address is tested with the identifier
// already filled in.
TEST(MenuLinks, TheShippedFileIsWellFormed) {
  std::string error;
  const MenuLinks& links = content::GameMenuLinks(&error);
  EXPECT_EQ(error, "");
  for (const std::string* a :
       {&links.rateAddress, &links.privacyPolicy, &links.termsOfUse, &links.moreGames})
    EXPECT_TRUE(IsWellFormedAddress(*a)) << *a;
}

}  // namespace
}  // namespace cs::test
