/*
 * Reads a whole font file into memory and answers metric and bitmap requests from it through
 * stb_truetype. Metrics are kept in font units and multiplied by the scale for the requested size
 * on each call, so one face serves every size. The font set picks a folder by its regular face,
 * then loads both faces from there.
 */
#include "platform/render/Font.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

// The rasteriser's functions stay private to this file.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace cs {

// Defined here so that the stb_truetype types stay out of the header.
struct FontFace::Info {
  stbtt_fontinfo font;
};

// Must stay in this file: destroying the unique_ptr needs Info to be a complete type.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Load(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<FontFace> {
    if (error) *error = "cannot use the font " + file.string() + ": " + why;
    return nullptr;
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("the file is missing or unreadable (install fonts-dejavu-core)");
  std::unique_ptr<FontFace> face(new FontFace());
  // stb_truetype keeps a pointer into these bytes instead of copying them, so data_ must not be
  // resized or replaced while the face is in use.
  face->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  face->file_ = file;
  face->info_ = std::make_unique<Info>();
  int offset = stbtt_GetFontOffsetForIndex(face->data_.data(), 0);
  if (face->data_.size() < 12 || offset < 0 ||
      !stbtt_InitFont(&face->info_->font, face->data_.data(), offset))
    return fail("not a TrueType font");
  stbtt_GetFontVMetrics(&face->info_->font, &face->ascent_, &face->descent_, &face->lineGap_);
  return face;
}

float FontFace::Scale(float px) const {
  return stbtt_ScaleForMappingEmToPixels(&info_->font, px);
}
float FontFace::Ascent(float px) const {
  return static_cast<float>(ascent_) * Scale(px);
}
float FontFace::Descent(float px) const {
  // Font units count upwards from the baseline, which makes descent_ normally negative; the minus
  // sign turns -480 into 480.
  return static_cast<float>(-descent_) * Scale(px);
}
float FontFace::LineHeight(float px) const {
  // Subtracting the negative descent adds it: 1900 - (-480) + 0 gives 2380 units.
  return static_cast<float>(ascent_ - descent_ + lineGap_) * Scale(px);
}
int FontFace::GlyphIndex(int codepoint) const {
  return stbtt_FindGlyphIndex(&info_->font, codepoint);
}
float FontFace::Advance(int glyph, float px) const {
  int advance = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&info_->font, glyph, &advance, &lsb);
  return static_cast<float>(advance) * Scale(px);
}
float FontFace::Kerning(int glyph, int next, float px) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&info_->font, glyph, next)) * Scale(px);
}

GlyphBitmap FontFace::Rasterise(int glyph, float px) const {
  GlyphBitmap b;
  float s = Scale(px);
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBox(&info_->font, glyph, s, s, &x0, &y0, &x1, &y1);
  b.width = std::max(0, x1 - x0), b.height = std::max(0, y1 - y0);
  // The box has y running down from the baseline, so y0 = -12 means the top edge is 12 pixels
  // above it.
  b.left = x0, b.top = -y0;
  // Glyphs without ink, such as a space, return with empty coverage; their advance still moves the
  // pen.
  if (b.width == 0 || b.height == 0) return b;
  b.coverage.resize(static_cast<size_t>(b.width) * static_cast<size_t>(b.height));
  stbtt_MakeGlyphBitmap(&info_->font, b.coverage.data(), b.width, b.height, b.width, s, s, glyph);
  return b;
}

std::unique_ptr<FontSet> FontSet::Load(std::string* error, const std::filesystem::path& regular,
                                       const std::filesystem::path& bold) {
  auto set = std::make_unique<FontSet>();
  set->regular = FontFace::Load(regular, error);
  if (!set->regular) return nullptr;
  // Bold is optional: a null error pointer keeps its failure from leaving a message after a
  // successful load, and Face then serves the regular face.
  set->bold = FontFace::Load(bold, nullptr);
  return set;
}

std::filesystem::path FontSet::FindFolder(const std::vector<std::filesystem::path>& folders,
                                          std::string* error) {
  std::string looked;
  for (const auto& folder : folders) {
    std::error_code ec;
    // The error_code overload makes a folder that can't be examined count as one without the font,
    // instead of throwing.
    if (std::filesystem::is_regular_file(folder / kRegularName, ec)) return folder;
    looked += (looked.empty() ? "" : ", ") + folder.string();
  }
  if (error)
    *error = std::string("cannot find the font ") + kRegularName + " (looked in " + looked +
             "); install fonts-dejavu-core";
  return {};
}

std::unique_ptr<FontSet> FontSet::LoadFromFolders(const std::vector<std::filesystem::path>& folders,
                                                  std::string* error) {
  std::filesystem::path folder = FindFolder(folders, error);
  // FindFolder has already written the error by now.
  if (folder.empty()) return nullptr;
  return Load(error, folder / kRegularName, folder / kBoldName);
}

}  // namespace cs
