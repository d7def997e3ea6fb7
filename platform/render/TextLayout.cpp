/*
 * Turns UTF-8 text into glyph quads placed inside a rectangle. LayoutText runs LayoutOnce, and
 * runs it again with smaller letters while a shrink-to-fit label is too big. One run decodes the
 * spans, fetches glyphs while breaking lines, measures the lines, then aligns the block and writes
 * the quads. The quads point into the glyph cache's atlas, so they hold only for the cache
 * generation they were made in.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RichText.h"

namespace cs {

// A malformed or cut-off sequence gives U+FFFD and decoding resumes one byte later, so the text
// after it survives. The bytes E2 82 at the end of a string give two of them.
std::vector<int> DecodeUtf8(std::string_view s) {
  std::vector<int> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Strips the length bits from the lead byte. For E2 82 AC the mask 0x7F >> 3 leaves 2, and the
    // next two bytes add six bits apiece: 0x20AC, the euro sign.
    int cp = len == 1 ? c : c & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    i += ok ? static_cast<size_t>(len) : 1;
  }
  return out;
}

namespace {

struct Char {
  int codepoint;
  Color color;
  bool bold;
  int size;
  CachedGlyph glyph;
  float x = 0;  // pen position within the line
};

struct Line {
  size_t begin, end;  // chars [begin, end)
  float width = 0;
  float ascent = 0, height = 0;
};

bool IsSpace(int cp) {
  return cp == ' ' || cp == '\t';
}

TextLayoutResult LayoutOnce(std::string_view text, const TextStyle& st, Rect rect, GlyphCache& gc) {
  TextLayoutResult out;
  std::vector<TextSpan> spans =
      st.richText ? ParseRichText(text, st.color, st.bold)
                  : std::vector<TextSpan>{{std::string(text), st.color, st.bold, 0}};
  std::vector<Char> chars;
  for (const TextSpan& sp : spans) {
    int size =
        sp.size > 0
            ? std::max(1, static_cast<int>(std::lround(static_cast<float>(sp.size) * st.unitScale)))
            : st.pixelSize;
    for (int cp : DecodeUtf8(sp.text)) chars.push_back({cp, sp.color, sp.bold, size, {}});
  }
  // Break into lines.
  std::vector<Line> lines;
  size_t lineStart = 0;
  float pen = 0;
  size_t lastSpace = SIZE_MAX;
  // The two positions differ when the character at the break, a newline or a space, is left out of
  // both lines.
  auto endLine = [&](size_t end, size_t next) {
    lines.push_back({lineStart, end});
    lineStart = next;
    pen = 0;
    lastSpace = SIZE_MAX;
  };
  for (size_t i = 0; i < chars.size(); ++i) {
    Char& c = chars[i];
    if (c.codepoint == '\n') {
      endLine(i, i + 1);
      continue;
    }
    if (c.codepoint == '\r') continue;
    c.glyph = gc.Get(c.codepoint, c.size, c.bold);
    const FontFace& face = gc.fonts().Face(c.bold);
    // Kerning belongs to one face at one size, so it applies only between neighbours on a line
    // that share both.
    if (i > lineStart && chars[i - 1].codepoint != '\n' && chars[i - 1].size == c.size &&
        chars[i - 1].bold == c.bold)
      pen += face.Kerning(chars[i - 1].glyph.glyph, c.glyph.glyph, static_cast<float>(c.size));
    bool overflows = st.wrap && !IsSpace(c.codepoint) && pen + c.glyph.advance > rect.width + 0.5f;
    // A line's first character stays even if it is too wide, so a very narrow rectangle still gets
    // one character a line.
    if (overflows && i > lineStart) {
      if (lastSpace != SIZE_MAX) {
        // Re-flow the word after the last space onto a new line.
        size_t wordStart = lastSpace + 1;
        endLine(lastSpace, wordStart);
        // These characters were placed on the old line, so they are measured again from zero; the
        // current one follows below.
        for (size_t k = wordStart; k < i; ++k) {
          chars[k].x = pen;
          pen += chars[k].glyph.advance;
        }
      } else {
        endLine(i, i);
      }
    }
    if (IsSpace(c.codepoint)) lastSpace = i;
    c.x = pen;
    pen += c.glyph.advance;
  }
  // The last line is added even when empty, so empty text gives one line, as tall as the style's
  // own size.
  lines.push_back({lineStart, chars.size()});

  // Measure lines: width without trailing spaces; height from the biggest size on the line.
  const FontFace& base = gc.fonts().Face(st.bold);
  float totalHeight = 0;
  for (Line& ln : lines) {
    int biggest = 0;
    float right = 0;
    for (size_t k = ln.begin; k < ln.end; ++k) {
      if (chars[k].codepoint == '\n' || chars[k].codepoint == '\r') continue;
      biggest = std::max(biggest, chars[k].size);
      if (!IsSpace(chars[k].codepoint))
        right = std::max(right, chars[k].x + chars[k].glyph.advance);
    }
    if (biggest == 0) biggest = st.pixelSize;
    ln.width = right;
    ln.ascent = base.Ascent(static_cast<float>(biggest));
    ln.height = base.LineHeight(static_cast<float>(biggest));
    totalHeight += ln.height;
  }
  // Alignment values run row by row in threes: 5 gives column 2 and row 1, the middle right.
  int a = static_cast<int>(st.alignment);
  int col = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float top = row == 0   ? rect.yMax()
              : row == 1 ? rect.center().y + totalHeight / 2
                         : rect.y + totalHeight;
  out.lines = static_cast<int>(lines.size());
  float minX = rect.xMax(), maxX = rect.x;
  float y = top;
  for (const Line& ln : lines) {
    float x0 = col == 0   ? rect.x
               : col == 1 ? rect.center().x - ln.width / 2
                          : rect.xMax() - ln.width;
    x0 = std::round(x0);
    float baseline = std::round(y - ln.ascent);
    minX = std::min(minX, x0), maxX = std::max(maxX, x0 + ln.width);
    for (size_t k = ln.begin; k < ln.end; ++k) {
      const Char& c = chars[k];
      if (c.glyph.atlasRect.width <= 0) continue;
      float gx = std::round(x0 + c.x) + static_cast<float>(c.glyph.left);
      // Y grows upwards and the quad starts at its lower edge: baseline 100, top 12 and height 15
      // give 97, three pixels below the baseline.
      float gy = baseline + static_cast<float>(c.glyph.top) - c.glyph.atlasRect.height;
      out.quads.push_back({{gx, gy, c.glyph.atlasRect.width, c.glyph.atlasRect.height},
                           c.glyph.atlasRect,
                           c.color});
    }
    y -= ln.height;
  }
  out.bounds = {minX, top - totalHeight, std::max(0.f, maxX - minX), totalHeight};
  return out;
}

}  // namespace

TextLayoutResult LayoutText(std::string_view text, const TextStyle& style, Rect rect,
                            GlyphCache& glyphs) {
  TextStyle st = style;
  // Shrinking replaces wrapping, so a long line shows its full width as overshoot.
  if (st.shrinkToFit) st.wrap = false;
  for (;;) {
    glyphs.BeginLabel();
    uint64_t generation = glyphs.generation();
    TextLayoutResult r = LayoutOnce(text, st, rect, glyphs);
    // The cache restarted part-way: the early glyphs' places are gone, so lay out again.
    if (glyphs.generation() != generation) r = LayoutOnce(text, st, rect, glyphs);
    constexpr int kSmallest = 6;
    // The size drops by at least a pixel a round, so the loop ends; at 6 the result is returned
    // even if it does not fit. A 24 pixel label 1.5 times too wide is tried next at 16.
    if (!st.shrinkToFit || st.pixelSize <= kSmallest) return r;
    float over = std::max(r.bounds.width / std::max(rect.width, 1.f),
                          r.bounds.height / std::max(rect.height, 1.f));
    if (over <= 1) return r;
    // Down by the overshoot, and at least a pixel, so the next try fits or comes closer.
    int smaller = static_cast<int>(static_cast<float>(st.pixelSize) / over);
    st.pixelSize = std::max(kSmallest, std::min(st.pixelSize - 1, smaller));
  }
}

}  // namespace cs
