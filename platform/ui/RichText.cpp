/*
 * Splits marked-up label text into spans of uniform colour, weight and size. The parser gathers
 * plain characters in a pending buffer and flushes it, with the look then in force, whenever it
 * accepts a tag. Colours and sizes are kept on stacks so that a closing tag brings back the
 * enclosing value, while bold is a nesting count. Colour values go through ParseHtmlColor(), which
 * can also be called alone.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <charconv>

namespace cs {

namespace {

// Returns -1 for a character that is not a hex digit, which callers test before doing arithmetic
// with it.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct Named {
  const char* name;
  Color color;
};
// Entries must be lower case, because the lookup lowers only the text it is given and not the
// table.
constexpr Named kNames[] = {
    {"aqua", Color::FromBytes(0, 255, 255)},        {"black", Color::FromBytes(0, 0, 0)},
    {"blue", Color::FromBytes(0, 0, 255)},          {"brown", Color::FromBytes(165, 42, 42)},
    {"cyan", Color::FromBytes(0, 255, 255)},        {"darkblue", Color::FromBytes(0, 0, 160)},
    {"fuchsia", Color::FromBytes(255, 0, 255)},     {"green", Color::FromBytes(0, 128, 0)},
    {"grey", Color::FromBytes(128, 128, 128)},      {"gray", Color::FromBytes(128, 128, 128)},
    {"lightblue", Color::FromBytes(173, 216, 230)}, {"lime", Color::FromBytes(0, 255, 0)},
    {"magenta", Color::FromBytes(255, 0, 255)},     {"maroon", Color::FromBytes(128, 0, 0)},
    {"navy", Color::FromBytes(0, 0, 128)},          {"olive", Color::FromBytes(128, 128, 0)},
    {"orange", Color::FromBytes(255, 165, 0)},      {"purple", Color::FromBytes(128, 0, 128)},
    {"red", Color::FromBytes(255, 0, 0)},           {"silver", Color::FromBytes(192, 192, 192)},
    {"teal", Color::FromBytes(0, 128, 128)},        {"white", Color::FromBytes(255, 255, 255)},
    {"yellow", Color::FromBytes(255, 255, 0)},
};

// Removes one pair of matching quotes; a lone quote or a mismatched pair stays and becomes part of
// the value.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view v) {
  v = Unquote(v);
  if (v.empty()) return std::nullopt;
  if (v[0] != '#') {
    for (const Named& n : kNames) {
      std::string_view name = n.name;
      // Equal lengths keep name[i] in bounds below and stop a prefix such as "dark" from matching.
      if (name.size() != v.size()) continue;
      bool same = true;
      for (size_t i = 0; i < v.size() && same; ++i)
        same = std::tolower(static_cast<unsigned char>(v[i])) == name[i];
      if (same) return n.color;
    }
    return std::nullopt;
  }
  std::string_view h = v.substr(1);
  // Checking each digit first means the two helpers below never compute with -1.
  for (char c : h)
    if (Hex(c) < 0) return std::nullopt;
  auto pair = [&](size_t i) { return Hex(h[i]) * 16 + Hex(h[i + 1]); };
  // Multiplying by 17 repeats the digit, so 8 becomes 136 (hex 88) and f becomes 255.
  auto single = [&](size_t i) { return Hex(h[i]) * 17; };
  switch (h.size()) {
    case 3:
      return Color::FromBytes(single(0), single(1), single(2));
    case 4:
      return Color::FromBytes(single(0), single(1), single(2), single(3));
    case 6:
      return Color::FromBytes(pair(0), pair(2), pair(4));
    case 8:
      return Color::FromBytes(pair(0), pair(2), pair(4), pair(6));
    default:
      return std::nullopt;
  }
}

std::vector<TextSpan> ParseRichText(std::string_view text, Color baseColor, bool baseBold) {
  std::vector<TextSpan> spans;
  // The bottom entries hold the label's own look and are never popped, so back() stays valid even
  // with surplus closing tags.
  std::vector<Color> colors{baseColor};
  std::vector<int> sizes{0};
  int boldDepth = 0;
  std::string pending;
  auto flush = [&] {
    if (pending.empty()) return;
    TextSpan s{std::move(pending), colors.back(), baseBold || boldDepth > 0, sizes.back()};
    pending.clear();
    // Joins text whose look did not change: "a<i>b</i>" flushes "a" and "b" separately but yields
    // one span, "ab".
    if (!spans.empty() && spans.back().color == s.color && spans.back().bold == s.bold &&
        spans.back().size == s.size)
      spans.back().text += s.text;
    else
      spans.push_back(std::move(s));
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '<') {
      pending += text[i];
      continue;
    }
    size_t close = text.find('>', i);
    if (close == std::string_view::npos) {
      pending += text[i];
      continue;
    }
    std::string_view tag = text.substr(i + 1, close - i - 1);
    bool handled = true;
    auto valueOf = [&](std::string_view key) -> std::optional<std::string_view> {
      if (tag.size() > key.size() && tag.starts_with(key) && tag[key.size()] == '=')
        return tag.substr(key.size() + 1);
      return std::nullopt;
    };
    if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
      // Flushing comes before the state changes, because the pending text belongs to the look in
      // force before this tag.
      flush();
      if (tag == "b") ++boldDepth;
      if (tag == "/b" && boldDepth > 0) --boldDepth;
    } else if (auto c = valueOf("color")) {
      flush();
      // An unreadable colour pushes the current one again, so its closing tag pops this entry and
      // not an outer colour.
      colors.push_back(ParseHtmlColor(*c).value_or(colors.back()));
    } else if (tag == "/color") {
      flush();
      if (colors.size() > 1) colors.pop_back();
    } else if (auto s = valueOf("size")) {
      flush();
      std::string_view num = Unquote(*s);
      int n = 0;
      auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), n);
      // The whole value must be a positive number: "12px" stops early at "p" and repeats the
      // current size, which keeps the stack in step with the closing tags.
      sizes.push_back(ec == std::errc() && ptr == num.data() + num.size() && n > 0 ? n
                                                                                   : sizes.back());
    } else if (tag == "/size") {
      flush();
      if (sizes.size() > 1) sizes.pop_back();
    } else {
      // Only the "<" is then kept as text and scanning resumes right after it, so "<<b>" shows one
      // "<" and still opens bold.
      handled = false;
    }
    if (handled)
      i = close;
    else
      pending += text[i];
  }
  flush();
  return spans;
}

}  // namespace cs
