/*
 * Copies the folder SDL reports into a path, then frees SDL's string.
 */
#include "platform/storage/PreferencePath.h"

#include <SDL.h>

namespace cs {

std::filesystem::path DefaultDataDirectory() {
  char* path = SDL_GetPrefPath("CornerShop", "CornerShop");
  if (!path) return {};
  std::filesystem::path out(path);
  SDL_free(path);
  return out;
}

}  // namespace cs
