#pragma once
// The rich-text subset labels use: <color=#rrggbb>..</color> (also #rgb, #rrggbbaa and the common
// colour names), <b>..</b>, <size=N>..</size>; <i> is accepted and ignored. Tags nest; a tag left
// open runs to the end. Anything else in angle brackets is shown as typed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace cs {

struct TextSpan {
  std::string text;
  Color color;
  bool bold = false;
  int size = 0;  // 0: the label's own size
  bool operator==(const TextSpan&) const = default;
};

// Consecutive characters with the same look form one span; empty spans are left out.
std::vector<TextSpan> ParseRichText(std::string_view text, Color baseColor, bool baseBold);
// "#ff8800", "#f80", "#ff880080", "red", ... or nothing when the value is not a colour.
std::optional<Color> ParseHtmlColor(std::string_view value);

}  // namespace cs
