#pragma once
// Places rectangles in a growing image row by row ("shelves"): the packing behind the sprite
// atlas and the glyph cache. Rows of similar height share a shelf, so little space is lost.
#include <vector>

namespace cs {

class ShelfPacker {
 public:
  ShelfPacker(int width, int height) : width_(width), height_(height) {}
  // Finds room for w x h; false when the image is full (grow it or start again).
  bool Place(int w, int h, int& x, int& y);
  // The image got bigger; existing places stay where they are.
  void Resize(int width, int height) { width_ = width, height_ = height; }
  void Reset() {
    shelves_.clear();
    nextY_ = 0;
  }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  struct Shelf {
    int y, height, cursor;
  };
  int width_, height_;
  std::vector<Shelf> shelves_;
  int nextY_ = 0;
};

}  // namespace cs
