#pragma once
// How a surface looks: a colour (its alpha below 1 makes it see-through), an optional texture and
// an emission that glows without light. Named properties follow the usual shader names:
// "_Color", "_MainTex", "_EmissionColor"; the sky material reads its cube map from "_Tex".
// Renderers share materials; MeshRenderer::material() gives one renderer its own copy.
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

  static MaterialRef Create(Color color, std::string name = "Material");
  static MaterialRef Textured(TextureRef texture, Color tint = Color::white(),
                              std::string name = "Material");

  void SetColor(std::string_view property, Color value);
  Color GetColor(std::string_view property) const;
  void SetTexture(std::string_view property, TextureRef texture);
  TextureRef GetTexture(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property, float fallback = 0) const;
  bool HasProperty(std::string_view property) const;

  bool transparent() const { return color.a < 0.999f; }

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, TextureRef, std::less<>> textures_;
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace cs
