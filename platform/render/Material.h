#pragma once
// How a surface looks: a colour (its alpha below 1 makes it see-through), an optional texture and
// an emission that glows without light. Named properties follow the usual shader names:
// "_Color", "_MainTex", "_EmissionColor"; the sky material reads its cube map from "_Tex".
// Renderers share materials; MeshRenderer::material() gives one renderer its own copy.
// "_MainTex" also has a scale and an offset (repeating textures scroll by their offset), and a
// surface can ripple: its mesh's vertices are lifted in the vertex shader, the mesh itself stays
// as made, so every other user of the mesh stays flat.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Vector.h"
#include "platform/render/Texture.h"

namespace cs {

class Material;
using MaterialRef = std::shared_ptr<Material>;

class Material {
 public:
  std::string name = "Material";
  Color color = Color::white();
  TextureRef mainTexture;
  Color emissionColor = Color::black();
  Vector2 mainTextureScale{1, 1};
  Vector2 mainTextureOffset{0, 0};

  // A wave along the mesh's own x: each vertex (x, y, z) is drawn at
  // (x, y + amplitude * sin((phase + x) * frequency), z), its normal tilted to match.
  struct Ripple {
    float amplitude = 0;
    float frequency = 1;
    float phase = 0;
  };
  Ripple ripple;

  static MaterialRef Create(Color color, std::string name = "Material");
  static MaterialRef Textured(TextureRef texture, Color tint = Color::white(),
                              std::string name = "Material");

  void SetColor(std::string_view property, Color value);
  Color GetColor(std::string_view property) const;
  void SetTexture(std::string_view property, TextureRef texture);
  TextureRef GetTexture(std::string_view property) const;
  // Only "_MainTex" has a scale and an offset; other names are ignored (and read as 1 and 0).
  void SetTextureScale(std::string_view property, Vector2 scale);
  void SetTextureOffset(std::string_view property, Vector2 offset);
  Vector2 GetTextureScale(std::string_view property) const;
  Vector2 GetTextureOffset(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property, float fallback = 0) const;
  bool HasProperty(std::string_view property) const;

  bool transparent() const { return color.a < 0.999f; }
  // Drawn with a texture scale or offset other than none, or rippling: it gets a draw of its own.
  bool distinctDraw() const {
    return ripple.amplitude != 0 || mainTextureScale.x != 1 || mainTextureScale.y != 1 ||
           mainTextureOffset.x != 0 || mainTextureOffset.y != 0;
  }

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, TextureRef, std::less<>> textures_;
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace cs
