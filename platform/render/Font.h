#pragma once
// A TrueType font read from disk and rasterised with stb_truetype. The HUD uses the system's
// DejaVu Sans and DejaVu Sans Bold; only window mode loads them, so headless runs need no font.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace cs {

struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0;                         // pixels from the pen to the bitmap's left edge
  int top = 0;                          // pixels from the baseline up to the bitmap's top edge
  std::vector<unsigned char> coverage;  // rows top-down, one byte a pixel
};

class FontFace {
 public:
  // Null with a message naming the file when it cannot be read or is not a font.
  static std::unique_ptr<FontFace> Load(const std::filesystem::path& file, std::string* error);
  ~FontFace();

  // Font units to pixels for a size given as the em height in pixels.
  float Scale(float pixelSize) const;
  // In pixels at that size: ascent above the baseline, descent below it (positive), line gap.
  float Ascent(float pixelSize) const;
  float Descent(float pixelSize) const;
  float LineHeight(float pixelSize) const;
  int GlyphIndex(int codepoint) const;
  float Advance(int glyph, float pixelSize) const;
  float Kerning(int glyph, int nextGlyph, float pixelSize) const;
  GlyphBitmap Rasterise(int glyph, float pixelSize) const;
  const std::filesystem::path& file() const { return file_; }

 private:
  FontFace() = default;
  struct Info;
  std::unique_ptr<Info> info_;
  std::vector<unsigned char> data_;
  std::filesystem::path file_;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

// The two faces the HUD draws with.
struct FontSet {
  std::unique_ptr<FontFace> regular;
  std::unique_ptr<FontFace> bold;

  static constexpr const char* kSystemFolder = "/usr/share/fonts/truetype/dejavu";
  static constexpr const char* kRegularName = "DejaVuSans.ttf";
  static constexpr const char* kBoldName = "DejaVuSans-Bold.ttf";
  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // Both faces from a folder (the system's DejaVu folder by default). A missing bold face falls
  // back to the regular one; a missing regular face is an error that names the path.
  static std::unique_ptr<FontSet> Load(std::string* error,
                                       const std::filesystem::path& regular = kRegularPath,
                                       const std::filesystem::path& bold = kBoldPath);
  // The first of `folders` that holds the regular face, or empty, with *error naming every
  // folder looked in and the package that brings the font.
  static std::filesystem::path FindFolder(const std::vector<std::filesystem::path>& folders,
                                          std::string* error);
  // Both faces from the first folder that holds them.
  static std::unique_ptr<FontSet> LoadFromFolders(const std::vector<std::filesystem::path>& folders,
                                                  std::string* error);
  const FontFace& Face(bool wantBold) const { return wantBold && bold ? *bold : *regular; }
};

}  // namespace cs
