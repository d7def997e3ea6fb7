/*
 * Stores a surface's properties by shader name. The names with a public field of their own are
 * routed to that field, so setting "_Color" by name or through the field is the same thing; other
 * names go into one map for each value type. Reading an unset name gives a default and adds
 * nothing.
 */
#include "platform/render/Material.h"

namespace cs {

MaterialRef Material::Create(Color color, std::string name) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->name = std::move(name);
  return m;
}

MaterialRef Material::Textured(TextureRef texture, Color tint, std::string name) {
  auto m = Create(tint, std::move(name));
  m->mainTexture = std::move(texture);
  return m;
}

void Material::SetColor(std::string_view p, Color v) {
  if (p == "_Color")
    color = v;
  else if (p == "_EmissionColor")
    emissionColor = v;
  else
    colors_.insert_or_assign(std::string(p), v);
}

// An unset colour reads as clear, not white, so a caller that needs to tell the two apart should
// ask HasProperty first.
Color Material::GetColor(std::string_view p) const {
  if (p == "_Color") return color;
  if (p == "_EmissionColor") return emissionColor;
  auto it = colors_.find(p);
  return it == colors_.end() ? Color::clear() : it->second;
}

// A null texture under another name is still stored, and HasProperty then reports that name as
// present.
void Material::SetTexture(std::string_view p, TextureRef t) {
  if (p == "_MainTex")
    mainTexture = std::move(t);
  else
    textures_.insert_or_assign(std::string(p), std::move(t));
}

TextureRef Material::GetTexture(std::string_view p) const {
  if (p == "_MainTex") return mainTexture;
  auto it = textures_.find(p);
  return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTextureScale(std::string_view p, Vector2 scale) {
  if (p == "_MainTex") mainTextureScale = scale;
}

void Material::SetTextureOffset(std::string_view p, Vector2 offset) {
  if (p == "_MainTex") mainTextureOffset = offset;
}

Vector2 Material::GetTextureScale(std::string_view p) const {
  return p == "_MainTex" ? mainTextureScale : Vector2{1, 1};
}

Vector2 Material::GetTextureOffset(std::string_view p) const {
  return p == "_MainTex" ? mainTextureOffset : Vector2{};
}

void Material::SetFloat(std::string_view p, float v) {
  floats_.insert_or_assign(std::string(p), v);
}

float Material::GetFloat(std::string_view p, float fallback) const {
  auto it = floats_.find(p);
  return it == floats_.end() ? fallback : it->second;
}

// The three built-in names count as present even while mainTexture is null.
bool Material::HasProperty(std::string_view p) const {
  return p == "_Color" || p == "_EmissionColor" || p == "_MainTex" || colors_.count(p) ||
         textures_.count(p) || floats_.count(p);
}

}  // namespace cs
