// The skies, particle bursts and the sun's shadow box: the four sky cube maps differ and are
// painted in the directions the GPU samples them, the sky material's "_Tex" selects among them,
// bursts live on game time and never touch the game's random draws, and the shadow box covers
// what the camera sees while moving only in whole texels.
#include <gmock/gmock.h>

#include <cmath>

#include "RuntimeFixture.h"
#include "platform/render/Frustum.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/ProceduralSky.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShadowFit.h"
#include "platform/runtime/Random.h"
#include "platform/window/PauseTracker.h"

namespace cs::test {
namespace {

float Brightness(Color c) {
  return (c.r + c.g + c.b) / 3;
}

// Colour is compared by channel or brightness, not by exact value, so a sky can be repainted
// without breaking this as long as its mood stays. On the side faces rows run downwards, so a
// larger row number looks lower.
TEST(Sky, FourDifferentSkiesLookingUpAtTheirOwnColours) {
  const auto& skies = ProceduralSkies();
  // Looking straight up: the middle of the +y face.
  auto zenith = [](const TextureRef& t) { return t->GetPixel(t->width() / 2, t->height() / 2, 2); };
  Color day = zenith(ProceduralSky(SkyPreset::Day));
  Color night = zenith(ProceduralSky(SkyPreset::Night));
  EXPECT_GT(day.b, day.r + 0.2f) << "a midday sky is blue overhead";
  EXPECT_LT(Brightness(night), 0.15f);
  Color eveningHorizon = ProceduralSky(SkyPreset::Evening)->GetPixel(64, 70, 4);
  EXPECT_GT(eveningHorizon.r, eveningHorizon.b) << "an evening horizon glows warm";
  // Starting b at a + 1 compares each pair once and never a sky with itself. Only the +y face is
  // compared, so two skies sharing their overhead pixels fail even if their horizons differ.
  for (size_t a = 0; a < skies.size(); ++a) {
    EXPECT_EQ(skies[a]->kind(), TextureKind::Cube);
    for (size_t b = a + 1; b < skies.size(); ++b)
      EXPECT_NE(skies[a]->pixels(2), skies[b]->pixels(2));
  }
}

TEST(Sky, TexelsArePaintedInTheDirectionTheGpuReadsThem) {
  // The GPU picks the face by the largest component and reads (s, t) from the other two; the
  // painter must have put the colour for that same direction there.
  const int n = 64;
  // One direction for each face, in face order +x, -x, +y, -y, +z, -z, so a flipped or swapped
  // axis on a single face shows up.
  const Vector3 dirs[] = {{0.9f, 0.3f, -0.2f},  {-0.7f, -0.1f, 0.4f}, {0.2f, 0.95f, 0.1f},
                          {-0.3f, -0.8f, 0.5f}, {0.1f, 0.2f, 0.99f},  {-0.4f, 0.3f, -0.85f}};
  for (Vector3 d : dirs) {
    d = d.normalized();
    float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    int face;
    float sc, tc, ma;
    if (ax >= ay && ax >= az)
      face = d.x > 0 ? 0 : 1, sc = d.x > 0 ? -d.z : d.z, tc = -d.y, ma = ax;
    else if (ay >= az)
      face = d.y > 0 ? 2 : 3, sc = d.x, tc = d.y > 0 ? d.z : -d.z, ma = ay;
    else
      face = d.z > 0 ? 4 : 5, sc = d.z > 0 ? d.x : -d.x, tc = -d.y, ma = az;
    // The division by the largest component maps the face to -1..1, then to 0..n. For (0.9, 0.3,
    // -0.2) the face is 0, sc = 0.2 and tc = -0.3, giving x = 1.222 / 2 * 64 = 39 and y = 0.667 /
    // 2 * 64 = 21.
    int x = static_cast<int>((sc / ma + 1) / 2 * n), y = static_cast<int>((tc / ma + 1) / 2 * n);
    Vector3 painted = Texture::CubeDirection(face, x, y, n);
    // Directions within one texel of a 64-wide face differ by at most its diagonal, 1.41 * 2 / 64
    // = 0.044 radians, which just fits the 0.0447 that a dot product of 0.999 allows.
    EXPECT_GT(Vector3::Dot(painted, d), 0.999f) << d.x << " " << d.y << " " << d.z;
  }
}

TEST(Sky, TheSkyMaterialsTexPropertySelectsTheCubeMap) {
  // The settings are shared by the whole process, so the test resets them first, whatever ran
  // before it, and leaves them reset at the end.
  RenderSettings::Reset();
  MaterialRef sky = RenderSettings::Get().skybox;
  ASSERT_TRUE(sky);
  EXPECT_EQ(sky->GetTexture("_Tex"), ProceduralSky(SkyPreset::Day));
  // The change goes through the reference held here and is read back through the settings, which
  // shows that both are the same material and not a copy.
  sky->SetTexture("_Tex", ProceduralSky(SkyPreset::Night));
  EXPECT_EQ(RenderSettings::Get().skybox->GetTexture("_Tex"), ProceduralSky(SkyPreset::Night));
  EXPECT_EQ(sky->GetTexture("_MainTex"), nullptr);
  RenderSettings::Get().ambientLight = Color{0.1f, 0.1f, 0.2f};
  RenderSettings::Reset();
  EXPECT_EQ(RenderSettings::Get().skybox->GetTexture("_Tex"), ProceduralSky(SkyPreset::Day));
  EXPECT_NE(RenderSettings::Get().ambientLight, (Color{0.1f, 0.1f, 0.2f}));
}

class Bursts : public RuntimeFixture {
 protected:
  // Builds the burst without playing it, so a test can still change fields before Play. The object
  // is off the origin and turned, so a burst that ignored its transform would be noticed.
  ParticleBurst& Make(int count) {
    auto& go = GameObject::Create("placingEffect");
    go.transform().SetPosition({2, 1, 3});
    go.transform().SetEulerAngles({0, 0, 90});  // "up" in its own space now points along -x
    auto& b = go.AddComponent<ParticleBurst>();
    b.count = count;
    // The limit is measured from the axis to the edge of the cone, so the full cone is 60 degrees
    // wide.
    b.spread = 30;
    b.gravity = 0;
    return b;
  }
};

TEST_F(Bursts, ABurstFliesOutInItsConeFadesAndIsGoneAfterItsLifetime) {
  auto& b = Make(50);
  b.Play();
  ASSERT_EQ(b.particles().size(), 50u);
  // The direction is in the object's own space; the particles' velocities are compared with it in
  // world space.
  Vector3 axis = b.transform().TransformDirection(b.direction).normalized();
  for (const auto& p : b.particles()) {
    EXPECT_EQ(p.position, (Vector3{2, 1, 3}));
    float angle =
        std::acos(std::clamp(Vector3::Dot(p.velocity.normalized(), axis), -1.f, 1.f)) * kRad2Deg;
    EXPECT_LE(angle, 30.01f);
    EXPECT_LE(p.life, b.lifetime);
  }
  Frames(6);
  for (const auto& p : b.particles()) {
    EXPECT_LT(b.ColorOf(p).a, 1.f);
    EXPECT_LT(b.SizeOf(p), b.size);
  }
  // No particle lives longer than the lifetime, so running that long again, plus a small margin,
  // must end them all.
  RunFor(b.lifetime + 0.05f);
  EXPECT_FALSE(b.isPlaying());
}

TEST_F(Bursts, APausedGameFreezesTheBurst) {
  auto& b = Make(10);
  b.Play();
  Frames(3);
  auto before = b.particles().front().position;
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(b.particles().front().position, before);
  // The time scale is global, so it is put back for whatever runs next.
  Time::SetTimeScale(1);
}

TEST_F(Bursts, AFinishedBurstCanTakeItsObjectWith) {
  auto& b = Make(5);
  b.destroyWhenDone = true;
  b.Play();
  // Make leaves the lifetime at its default, so this time has to stay longer than that default.
  RunFor(1.5);
  EXPECT_EQ(GameObject::Find("placingEffect"), nullptr);
}

TEST_F(Bursts, EffectsNeverChangeTheGamesRandomDraws) {
  Random::InitState(99);
  std::vector<int> plain;
  for (int i = 0; i < 5; ++i) plain.push_back(Random::Range(0, 1000));
  Random::InitState(99);
  // Played between seeding and drawing: a single draw taken from the game's generator for these
  // 200 particles would shift the second list against the first.
  Make(200).Play();
  std::vector<int> withBurst;
  for (int i = 0; i < 5; ++i) withBurst.push_back(Random::Range(0, 1000));
  EXPECT_EQ(plain, withBurst);
}

TEST(ShadowBox, CoversTheViewUpToTheShadowDistanceAndSnapsToTexels) {
  CameraShape cam{{3, 1.7f, -2}, Quaternion::Euler(10, 40, 0), 60, 16.f / 9, 0.05f};
  Quaternion sun = Quaternion::Euler(50, 35, 0);
  const float distance = 30;
  ShadowView s = FitShadow(cam, sun, distance, 2048);
  Frustum box = Frustum::FromMatrix(s.viewProjection);
  // Half of the 60 degree vertical field of view. At z = 30 the view reaches 30 * 0.577 = 17.3 up
  // and down, and 17.3 * 16 / 9 = 30.8 to each side.
  float t = std::tan(30 * kDeg2Rad);
  for (float z : {cam.nearClip, distance * 0.5f, distance})
    for (float sx : {-1.f, 1.f})
      for (float sy : {-1.f, 1.f}) {
        Vector3 corner =
            cam.position + cam.rotation * Vector3{sx * z * t * cam.aspect, sy * z * t, z};
        EXPECT_TRUE(box.Contains(corner)) << "z " << z;
      }
  // A point far beyond the shadow distance must fall outside, or a box that simply covered
  // everything would pass.
  EXPECT_FALSE(box.Contains(cam.position + cam.rotation * Vector3{0, 0, distance * 3}));

  // A small step of the camera moves the box by whole texels only.
  CameraShape moved = cam;
  moved.position += Vector3{0.013f, 0, 0.021f};
  ShadowView s2 = FitShadow(moved, sun, distance, 2048);
  // The box is 2 * radius wide and spread over 2048 texels. The same texel size serves both views,
  // so the radius must not change as the camera moves.
  float texel = 2 * s.radius / 2048;
  // Row 3 of the view matrix holds its translation. Only the two axes across the shadow map are
  // checked, since depth has no texels to line up with.
  for (int axis = 0; axis < 2; ++axis) {
    float shift = (s2.view.m[3][axis] - s.view.m[3][axis]) / texel;
    EXPECT_NEAR(shift, std::round(shift), 1e-2f) << "axis " << axis;
  }
}

TEST(PauseTracker, FocusAndMinimisingPauseOnceAndResumeOnce) {
  PauseTracker p;
  // A braced list is evaluated left to right, so these calls run in the order written. A value
  // comes back only when the combined state flips: regaining focus while still minimised gives
  // nothing, and restoring the window then gives false, the resume.
  std::vector<std::optional<bool>> got = {
      p.SetFocused(false), p.SetMinimised(true), p.SetFocused(true),   p.SetMinimised(false),
      p.SetFocused(true),  p.SetMinimised(true), p.SetMinimised(false)};
  EXPECT_EQ(got, (std::vector<std::optional<bool>>{true, std::nullopt, std::nullopt, false,
                                                   std::nullopt, true, false}));
}

}  // namespace
}  // namespace cs::test
