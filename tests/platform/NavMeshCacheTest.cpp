// The navmesh kept in the data directory: a second bake of the same surfaces reads the first one
// back and gives the same mesh; moved surfaces or other settings bake afresh; a damaged, cut or
// foreign file is ignored, baked over and replaced; old files do not pile up.
#include <gmock/gmock.h>

#include <filesystem>
#include <vector>

#include "PhysicsKit.h"
#include "TempDir.h"
#include "platform/log/Debug.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/storage/DataDir.h"

namespace cs::test {
namespace {

class NavMeshCacheTest : public RuntimeFixture {
 protected:
  // A 16 x 10 m floor with a 4 m rack across its middle at x = 0.
  void SetUp() override {
    DataDir::Set(dir.path());
    MakeBox("Floor", {0, -0.5f, 0}, {16, 1, 10}).AddComponent<NavMeshSource>();
    rack = &MakeBox("Rack", {0, 1, 0}, {1, 2, 4});
    rack->AddComponent<NavMeshSource>(NavArea::Obstacle);
  }
  void TearDown() override {
    RuntimeFixture::TearDown();
    DataDir::Reset();
  }
  NavMeshSystem& nav() { return NavMeshSystem::For(rt); }
  std::vector<std::filesystem::path> CacheFiles() const {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().extension() == ".cache") out.push_back(e.path());
    return out;
  }
  // Which of a row of points across the rack and past its end are on the mesh.
  static std::vector<bool> Walkable() {
    std::vector<bool> out;
    for (float x : {-4.f, -0.6f, 0.f, 0.6f, 4.f})
      for (float z : {0.f, 2.2f, 2.6f}) {
        NavMeshHit hit;
        out.push_back(NavMesh::SamplePosition({x, 0, z}, hit, 0.05f));
      }
    return out;
  }
  TempDir dir;
  GameObject* rack = nullptr;
};

TEST_F(NavMeshCacheTest, ASecondBakeOfTheSameSurfacesReadsTheFirstBack) {
  ASSERT_TRUE(nav().Bake());
  EXPECT_FALSE(nav().bakedFromCache());
  ASSERT_EQ(CacheFiles().size(), 1u);
  const int polygons = nav().polygonCount();
  const std::vector<bool> walkable = Walkable();

  ASSERT_TRUE(nav().Bake());
  EXPECT_TRUE(nav().bakedFromCache());
  EXPECT_EQ(nav().polygonCount(), polygons);
  EXPECT_EQ(Walkable(), walkable);
  // The mesh read back is whole: an agent walks round the rack to the far side.
  GameObject& walker = GameObject::Create("walker");
  walker.transform().SetPosition({-4, 0, 0});
  auto& agent = walker.AddComponent<NavMeshAgent>();
  ASSERT_TRUE(agent.SetDestination({4, 0, 0}));
  for (int i = 0; i < 60 * 20 && !agent.arrived(); ++i) Frames(1);
  EXPECT_TRUE(agent.arrived());
  EXPECT_EQ(walker.transform().position().x, 4.f);
}

TEST_F(NavMeshCacheTest, MovedSurfacesOrOtherSettingsBakeAfresh) {
  ASSERT_TRUE(nav().Bake());
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.05f));

  rack->transform().SetPosition({4, 1, 0});
  ASSERT_TRUE(nav().Bake());
  EXPECT_FALSE(nav().bakedFromCache());
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.05f)) << "where the rack stood";
  EXPECT_FALSE(NavMesh::SamplePosition({4, 0, 0}, hit, 0.05f)) << "where it stands now";

  nav().settings.agentRadius = 0.6f;
  ASSERT_TRUE(nav().Bake());
  EXPECT_FALSE(nav().bakedFromCache());
  EXPECT_FALSE(NavMesh::SamplePosition({4, 0, 2.5f}, hit, 0.05f)) << "a wider agent keeps off";
  EXPECT_EQ(CacheFiles().size(), 3u);

  // Many layouts later only the most recent few files are left, and the last is still read.
  for (int i = 0; i < 10; ++i) {
    rack->transform().SetPosition({-4 + 0.5f * static_cast<float>(i), 1, 0});
    ASSERT_TRUE(nav().Bake());
  }
  EXPECT_LE(CacheFiles().size(), 8u);
  ASSERT_TRUE(nav().Bake());
  EXPECT_TRUE(nav().bakedFromCache());
}

TEST_F(NavMeshCacheTest, ADamagedOrForeignFileIsBakedOverAndReplaced) {
  ASSERT_TRUE(nav().Bake());
  const std::vector<bool> walkable = Walkable();
  ASSERT_EQ(CacheFiles().size(), 1u);
  const std::filesystem::path file = CacheFiles()[0];
  const std::string good = ReadBytes(file);
  // The file of another layout under this one's name.
  rack->transform().SetPosition({4, 1, 0});
  ASSERT_TRUE(nav().Bake());
  std::string foreign;
  for (const auto& f : CacheFiles())
    if (f != file) foreign = ReadBytes(f);
  ASSERT_FALSE(foreign.empty());
  rack->transform().SetPosition({0, 1, 0});

  std::string flipped = good;
  flipped[flipped.size() / 2] ^= 0x5a;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a byte changed", flipped},
      {"cut in half", good.substr(0, good.size() / 2)},
      {"empty", ""},
      {"not a cache", "{\"navmesh\": true}"},
      {"another layout's", foreign},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(file, c.bytes);
    LogCapture log;
    ASSERT_TRUE(nav().Bake());
    EXPECT_FALSE(nav().bakedFromCache());
    EXPECT_EQ(Walkable(), walkable);
    EXPECT_THAT(log.Lines(), ::testing::Contains(::testing::HasSubstr("navmesh is baked again")));
    EXPECT_EQ(ReadBytes(file), good) << "the file is written anew";
    ASSERT_TRUE(nav().Bake());
    EXPECT_TRUE(nav().bakedFromCache());
  }
}

}  // namespace
}  // namespace cs::test
