/*
 * Turns the shipped links JSON into checked addresses for the menu. GameMenuLinks loads the file
 * once and hands its text to ReadMenuLinks, which checks the fields, fills the identifier into the
 * rate address and tests each address with IsWellFormedAddress. The first problem ends the reading
 * with a message, and the caller's links are written only after every check has passed.
 */
#include "content/MenuLinks.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "content/DataFiles.h"
#include "platform/log/Debug.h"

namespace cs::content {

namespace {

// The cast matters: isalnum is undefined for negative values, which a plain char can hold.
bool HostLabelChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
}

// Returns false so that a check can report and leave in one statement; a null error just drops the
// message.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

// Checks the form only, cutting the text from left to right. After the scheme, "a.b:80/x" gives
// the authority "a.b:80", then the port "80" and the host "a.b".
bool IsWellFormedAddress(std::string_view a) {
  for (char c : a)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  size_t schemeEnd = a.find("://");
  if (schemeEnd == std::string_view::npos) return false;
  std::string_view scheme = a.substr(0, schemeEnd);
  if (scheme != "http" && scheme != "https") return false;
  std::string_view rest = a.substr(schemeEnd + 3);
  size_t hostEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, hostEnd);
  std::string_view host = authority;
  if (size_t colon = authority.find(':'); colon != std::string_view::npos) {
    std::string_view port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    host = authority.substr(0, colon);
  }
  if (host.empty()) return false;
  size_t labelStart = 0;
  // Runs one step past the end so the last label is checked like the others; the size test must
  // come first to keep host[i] in range. "a..b" fails on its empty middle label.
  for (size_t i = 0; i <= host.size(); ++i) {
    if (i == host.size() || host[i] == '.') {
      std::string_view label = host.substr(labelStart, i - labelStart);
      if (label.empty() || label.front() == '-' || label.back() == '-') return false;
      labelStart = i + 1;
    } else if (!HostLabelChar(host[i])) {
      return false;
    }
  }
  return true;
}

bool ReadMenuLinks(std::string_view text, std::string_view file, MenuLinks& out,
                   std::string* error) {
  // With exceptions turned off, a syntax error comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object())
    return Fail(error, fmt::format("{}: not a JSON object", file));
  static constexpr const char* kFields[] = {"applicationId", "rateAddress", "privacyPolicy",
                                            "termsOfUse", "moreGames"};
  // Unknown names are refused before missing ones are looked for, so a misspelt field is reported
  // by the name in the file.
  for (auto& [key, value] : doc.items()) {
    bool known = false;
    for (const char* f : kFields) known = known || key == f;
    if (!known) return Fail(error, fmt::format("{}: field \"{}\": unknown", file, key));
  }
  MenuLinks links;
  // Runs parallel to kFields: both lists must keep the same order and length.
  std::string* slots[] = {&links.applicationId, &links.rateAddress, &links.privacyPolicy,
                          &links.termsOfUse, &links.moreGames};
  for (size_t i = 0; i < std::size(kFields); ++i) {
    auto it = doc.find(kFields[i]);
    if (it == doc.end() || !it->is_string() || it->get<std::string>().empty())
      return Fail(error, fmt::format("{}: field \"{}\": missing or not a text", file, kFields[i]));
    *slots[i] = it->get<std::string>();
  }
  for (char c : links.applicationId)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_')
      return Fail(error, fmt::format("{}: field \"applicationId\": \"{}\" may hold only letters, "
                                     "digits, dots and underscores",
                                     file, links.applicationId));
  size_t id = links.rateAddress.find("{id}");
  if (id == std::string::npos)
    return Fail(error, fmt::format("{}: field \"rateAddress\": needs \"{{id}}\" where the "
                                   "application's identifier goes",
                                   file));
  // The 4 is the length of "{id}". Filling it in comes before the address checks, so the finished
  // address is what gets tested.
  links.rateAddress.replace(id, 4, links.applicationId);
  // Starts at 1 because entry 0 is the identifier, not an address.
  for (size_t i = 1; i < std::size(kFields); ++i)
    if (!IsWellFormedAddress(*slots[i]))
      return Fail(error, fmt::format("{}: field \"{}\": \"{}\" is not a well-formed http(s) "
                                     "address",
                                     file, kFields[i], *slots[i]));
  out = std::move(links);
  return true;
}

const MenuLinks& GameMenuLinks(std::string* error) {
  static std::string problem;
  // Initialised on the first call only. The message is a static too, so later calls can still
  // report a failed load.
  static const MenuLinks links = [] {
    MenuLinks l;
    auto file = ReadDataFile("links.json", &problem);
    if (!file) {
      if (problem.empty()) problem = "links.json: missing from the build";
    } else {
      // The result can be ignored: on failure the links stay empty and the message is already
      // stored.
      ReadMenuLinks(file->text, file->label, l, &problem);
    }
    return l;
  }();
  // On success the caller's string is left untouched, not cleared.
  if (error && !problem.empty()) *error = problem;
  return links;
}

}  // namespace cs::content
