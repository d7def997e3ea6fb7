// What a runtime puts on screen is its own: two runtimes in one process (two tests, a benchmark
// beside a test scene) each draw their own renderers, sun, outlines, bursts and debug lines, and
// the lists follow their components being switched on and off.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/DrawList.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleBurst.h"

namespace cs::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One of each listed component on one object of a runtime.
struct Stage {
  MeshRenderer* renderer;
  Light* sun;
  Outline* outline;
  ParticleBurst* burst;
};

Stage Build(Runtime& rt, const std::string& name) {
  GameObject& go = rt.CreateObject(name);
  return {&AttachMesh(go, Mesh::Box(), nullptr), &go.AddComponent<Light>(),
          &go.AddComponent<Outline>(), &go.AddComponent<ParticleBurst>()};
}

void ExpectLists(const Runtime& rt, const Stage& s) {
  const RenderLists& lists = rt.renderLists();
  EXPECT_THAT(lists.renderers.items(), ElementsAre(s.renderer));
  EXPECT_THAT(lists.lights.items(), ElementsAre(s.sun));
  EXPECT_THAT(lists.outlines.items(), ElementsAre(s.outline));
  EXPECT_THAT(lists.bursts.items(), ElementsAre(s.burst));
}

class RenderListsTest : public RuntimeFixture {};

TEST_F(RenderListsTest, TwoRuntimesKeepSeparateLists) {
  Stage mine = Build(rt, "mine");
  {
    Runtime other;
    Stage theirs = Build(other, "theirs");
    ExpectLists(rt, mine);
    ExpectLists(other, theirs);
    // The drawing of one runtime gathers only its own renderers.
    std::vector<RenderItem> items = GatherRenderItems(rt);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].renderer, mine.renderer);
    // The lookups without a runtime answer for the current (newest) one.
    EXPECT_EQ(Light::sun(), theirs.sun);
    EXPECT_THAT(MeshRenderer::active(), ElementsAre(theirs.renderer));
    EXPECT_THAT(Outline::shown(), ElementsAre(theirs.outline));
    EXPECT_THAT(ParticleBurst::active(), ElementsAre(theirs.burst));
  }
  // The other runtime took its components with it and left ours alone.
  ExpectLists(rt, mine);
  EXPECT_EQ(Light::sun(), mine.sun);
}

TEST_F(RenderListsTest, DebugLinesAreSwitchedOnAndDrawnPerRuntime) {
  Runtime other;
  DebugDraw::SetEnabled(true);
  DebugDraw::AddLine({0, 0, 0}, {1, 0, 0}, Color::black());
  EXPECT_TRUE(other.renderLists().debugLines.enabled());
  EXPECT_EQ(other.renderLists().debugLines.lines().size(), 1u);
  EXPECT_FALSE(rt.renderLists().debugLines.enabled());
  rt.renderLists().debugLines.Add({0, 0, 0}, {0, 1, 0}, Color::black());
  EXPECT_THAT(rt.renderLists().debugLines.lines(), IsEmpty()) << "switched off: nothing is kept";
}

TEST_F(RenderListsTest, ComponentsLeaveTheListsWhenSwitchedOffAndComeBackAtTheEnd) {
  Stage first = Build(rt, "first");
  Stage second = Build(rt, "second");
  const RenderLists& lists = rt.renderLists();
  first.renderer->SetEnabled(false);
  first.sun->gameObject().SetActive(false);
  EXPECT_THAT(lists.renderers.items(), ElementsAre(second.renderer));
  EXPECT_THAT(lists.lights.items(), ElementsAre(second.sun));
  EXPECT_EQ(lists.lights.first(), second.sun);
  first.sun->gameObject().SetActive(true);
  first.renderer->SetEnabled(true);
  // In the order they were switched on: the sun that came back now stands behind.
  EXPECT_THAT(lists.lights.items(), ElementsAre(second.sun, first.sun));
  EXPECT_THAT(lists.renderers.items(), ElementsAre(second.renderer, first.renderer));
  rt.DestroyImmediate(second.sun->gameObject());
  EXPECT_THAT(lists.lights.items(), ElementsAre(first.sun));
  EXPECT_THAT(lists.outlines.items(), ElementsAre(first.outline));
  EXPECT_THAT(lists.bursts.items(), ElementsAre(first.burst));
}

}  // namespace
}  // namespace cs::test
