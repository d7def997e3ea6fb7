#include "platform/window/MessageBox.h"

#include <SDL.h>

#include <string>

namespace cs {

namespace {

// Some desktops size the box to its longest line: the text is broken at spaces into lines of
// about `width` characters.
std::string Wrapped(const std::string& text, size_t width) {
  std::string out;
  size_t lineStart = 0, lastSpace = std::string::npos;
  for (char c : text) {
    if (c == '\n') {
      out += c;
      lineStart = out.size(), lastSpace = std::string::npos;
      continue;
    }
    if (c == ' ') lastSpace = out.size();
    out += c;
    if (out.size() - lineStart > width && lastSpace != std::string::npos) {
      out[lastSpace] = '\n';
      lineStart = lastSpace + 1, lastSpace = std::string::npos;
    }
  }
  return out;
}

}  // namespace

bool ShowErrorBox(const std::string& title, const std::string& text) {
  std::string lines = Wrapped(text, 72);
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), lines.c_str(), nullptr) == 0;
}

}  // namespace cs
