/*
 * Reuses the first shelf that is tall enough, has width left and is at most half as tall again as
 * the rectangle, otherwise opens a new shelf above the last one.
 */
#include "platform/render/ShelfPacker.h"

namespace cs {

bool ShelfPacker::Place(int w, int h, int& x, int& y) {
  // A shelf 30 high takes heights 20 to 30; 19 fails, as 57 is less than 60.
  for (Shelf& s : shelves_)
    if (h <= s.height && h * 3 >= s.height * 2 && s.cursor + w <= width_) {
      x = s.cursor, y = s.y;
      s.cursor += w;
      return true;
    }
  if (nextY_ + h > height_ || w > width_) return false;
  shelves_.push_back({nextY_, h, w});
  x = 0, y = nextY_;
  nextY_ += h;
  return true;
}

}  // namespace cs
