// How much brighter the store's inside is than the street at night, in the night view's picture
// (scripts/views night): the mean brightness (Rec. 709 luma of the pixels as stored) of a
// rectangle seen through the entrance against one of the pavement in front of the store. The
// lamps are to make the inside at least twice as bright.
//
//   night_contrast PICTURE.png
#include <cstdio>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

struct Area {
  const char* what;
  int x, y, w, h;  // pixels of the 1280x720 picture, from its top-left corner
};

// The night view stands on the street facing the entrance.
constexpr Area kInside{"inside, through the entrance", 610, 330, 180, 150};
constexpr Area kStreet{"the street in front", 300, 600, 680, 80};

double MeanLuma(const unsigned char* rgb, int width, const Area& a) {
  double sum = 0;
  for (int y = a.y; y < a.y + a.h; ++y)
    for (int x = a.x; x < a.x + a.w; ++x) {
      const unsigned char* p = rgb + (static_cast<size_t>(y) * width + x) * 3;
      sum += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
    }
  return sum / (static_cast<double>(a.w) * a.h) / 255;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: night_contrast PICTURE.png\n");
    return 2;
  }
  int w = 0, h = 0, n = 0;
  unsigned char* rgb = stbi_load(argv[1], &w, &h, &n, 3);
  if (!rgb) {
    std::fprintf(stderr, "night_contrast: cannot read %s\n", argv[1]);
    return 1;
  }
  if (w != 1280 || h != 720) {
    std::fprintf(stderr, "night_contrast: %s is %dx%d, the view is taken at 1280x720\n", argv[1], w,
                 h);
    stbi_image_free(rgb);
    return 1;
  }
  double inside = MeanLuma(rgb, w, kInside), street = MeanLuma(rgb, w, kStreet);
  std::printf(
      "night view: %s (%d,%d %dx%d) %.3f, %s (%d,%d %dx%d) %.3f: the inside %.2f times as "
      "bright (target at least 2)\n",
      kInside.what, kInside.x, kInside.y, kInside.w, kInside.h, inside, kStreet.what, kStreet.x,
      kStreet.y, kStreet.w, kStreet.h, street, street > 0 ? inside / street : 0.0);
  stbi_image_free(rgb);
  return 0;
}
