#pragma once
// The four skies of the store's day, painted in code as cube maps: a morning, a midday, an
// evening and a night sky. The sky material's "_Tex" picks one of them.
#include <array>

#include "platform/render/Texture.h"

namespace cs {

enum class SkyPreset { Morning, Day, Evening, Night };
constexpr int kSkyPresetCount = 4;

// Made once per process; the pixels are painted when first drawn or read.
TextureRef ProceduralSky(SkyPreset preset);
const std::array<TextureRef, kSkyPresetCount>& ProceduralSkies();

}  // namespace cs
