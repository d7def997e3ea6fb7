// The billboard's pictures and the spinning marker, run frame by frame on the headless runtime.
#include <gmock/gmock.h>

#include <cmath>

#include "RuntimeFixture.h"
#include "ambient/AutoTextureChanger.h"
#include "platform/render/Mesh.h"

namespace cs::test {
namespace {

class ScenicTest : public RuntimeFixture {};

TEST_F(ScenicTest, TheBillboardShowsEachPictureInTurnEveryInterval) {
  auto& board = GameObject::Create("Billboard");
  auto& renderer = board.AddComponent<MeshRenderer>();
  renderer.sharedMaterial = Material::Create(Color::white());
  auto& changer = board.AddComponent<AutoTextureChanger>();
  for (int i = 0; i < 3; ++i)
    changer.textures.push_back(Texture::Create("poster" + std::to_string(i), 1, 1,
                                               [](int, int) { return Color::white(); }));
  changer.changeInterval = 2;
  Frames(1);
  auto shown = [&] {
    for (int i = 0; i < 3; ++i)
      if (renderer.material().mainTexture == changer.textures[static_cast<size_t>(i)]) return i;
    return -1;
  };
  // Sampled halfway through each interval, clear of where the timer runs out.
  RunFor(1.0, 0.05f);
  std::vector<int> seen{shown()};
  for (int step = 0; step < 3; ++step) {
    RunFor(2.0, 0.05f);
    seen.push_back(shown());
  }
  EXPECT_THAT(seen, ::testing::ElementsAre(0, 1, 2, 0));
}

TEST_F(ScenicTest, ABillboardWithoutPicturesOnlyCountsItsTimerDown) {
  auto& board = GameObject::Create("Billboard");
  board.AddComponent<MeshRenderer>().sharedMaterial = Material::Create(Color::white());
  auto& changer = board.AddComponent<AutoTextureChanger>();
  changer.changeInterval = 2;
  RunFor(10, 0.1f);
  EXPECT_EQ(changer.currentTextureIndex, 0);
  EXPECT_LT(changer.timer, -9.f);
}

TEST_F(ScenicTest, TheIntervalStaysAtATenthOfASecondAtLeast) {
  auto& changer = GameObject::Create("Billboard").AddComponent<AutoTextureChanger>();
  for (float v : {1.5f, 0.1f, 0.05f, -3.f}) {
    changer.SetChangeInterval(v);
    EXPECT_FLOAT_EQ(changer.changeInterval, std::max(v, 0.1f));
    EXPECT_FLOAT_EQ(changer.timer, changer.changeInterval);
  }
}

TEST_F(ScenicTest, TheMarkerSpinsAHundredDegreesASecondWithinOneTurn) {
  auto& marker = GameObject::Create("spinner");
  auto& spin = marker.AddComponent<Rotate>();
  Frames(1, 0.f);
  // Ten minutes of spinning: the kept angle stays within one turn and the pose is where the
  // spinning has taken it.
  RunFor(600.5, 0.1f);
  EXPECT_GE(spin.angle.y, 0.f);
  EXPECT_LT(spin.angle.y, 360.f);
  float turned = std::fmod(100.f * static_cast<float>(rt.time().time), 360.f);
  float yaw = marker.transform().eulerAngles().y;
  float off = std::fabs(std::remainder(yaw - turned, 360.f));
  EXPECT_LT(off, 1.f) << yaw << " vs " << turned;
}

}  // namespace
}  // namespace cs::test
