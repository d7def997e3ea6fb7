/*
 * Strips the copy and advertisement markers from an object name, so that the catalog's exact
 * comparison can match it.
 */
#include "catalog/ProductName.h"

namespace cs {

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string RemoveEvery(std::string_view text, std::string_view marker) {
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  for (size_t at = text.find(marker); at != std::string_view::npos; at = text.find(marker, from)) {
    out.append(text.substr(from, at - from));
    // Resumes after the marker, so joined text is not searched again.
    from = at + marker.size();
  }
  out.append(text.substr(from));
  return out;
}

std::string Trim(std::string_view text) {
  size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(kWhiteSpace);
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string CleanProductName(std::string_view objectName) {
  // "Hulk_Head Ad(Clone)" becomes "Hulk_Head Ad" here and "Hulk_Head" on the next line.
  std::string name = Trim(RemoveEvery(objectName, "(Clone)"));
  return Trim(RemoveEvery(name, " Ad"));
}

}  // namespace cs
