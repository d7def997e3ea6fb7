#pragma once
// The addresses the main menu's buttons open, as shipped in content/data/links.json:
//   {"applicationId": the game's store identifier (letters, digits, dots, underscores),
//    "rateAddress": an address with "{id}" standing for the identifier,
//    "privacyPolicy", "termsOfUse", "moreGames": addresses}
// Every address, once the identifier is put in, must be a well-formed http(s) address.
#include <string>
#include <string_view>

namespace cs::content {

struct MenuLinks {
  std::string applicationId;
  std::string rateAddress;  // with the identifier put in
  std::string privacyPolicy;
  std::string termsOfUse;
  std::string moreGames;
};

// An http or https address with a host of letters, digits, dashes and non-empty dot-separated
// labels, an optional port, and no blanks or control characters.
bool IsWellFormedAddress(std::string_view address);

// Reads and checks a links file; on failure `error` names the file and the field.
bool ReadMenuLinks(std::string_view text, std::string_view fileName, MenuLinks& out,
                   std::string* error);

// The shipped links, read once. On failure it returns empty addresses and `error` says why.
const MenuLinks& GameMenuLinks(std::string* error = nullptr);

}  // namespace cs::content
