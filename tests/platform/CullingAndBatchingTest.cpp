// What a frame would draw, worked out without a GPU: objects outside the camera's view are
// skipped, only enabled renderers on active objects count, a camera's layer mask is honoured,
// same-mesh objects share one instanced draw, see-through ones are drawn furthest first, and the
// shadow pass sees casters the camera cannot.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Screen.h"

namespace cs::test {
namespace {

class Culling : public RuntimeFixture {
 protected:
  Culling() {
    auto& go = GameObject::Create("Main Camera");
    go.SetTag("MainCamera");
    camera = &go.AddComponent<Camera>();
  }
  MeshRenderer& Put(const char* name, Vector3 at, MeshRef mesh = nullptr,
                    Color color = Color::white()) {
    auto& go = GameObject::Create(name);
    go.transform().SetPosition(at);
    return AttachMesh(go, mesh ? mesh : box, Material::Create(color));
  }
  BatchSet View(BatchPurpose purpose = BatchPurpose::Camera) {
    Matrix4x4 vp = camera->projectionMatrix() * camera->viewMatrix();
    return BuildBatches(GatherRenderItems(rt), Frustum::FromMatrix(vp),
                        camera->transform().position(), camera->cullingMask, purpose);
  }
  static std::vector<std::string> Names(const BatchSet& s) {
    std::vector<std::string> out;
    for (auto* list : {&s.opaque, &s.transparent})
      for (const DrawBatch& b : *list)
        for (const MeshRenderer* r : b.renderers) out.push_back(r->gameObject().name());
    return out;
  }
  Camera* camera;
  MeshRef box = Mesh::Box();
};

TEST_F(Culling, OnlyWhatTheCameraCanSeeIsDrawn) {
  struct Case {
    const char* name;
    Vector3 at;
    bool seen;
  };
  const Case cases[] = {
      {"ahead", {0, 0, 10}, true},
      {"behind", {0, 0, -10}, false},
      {"farLeft", {-40, 0, 10}, false},
      {"edgeOfView", {10.6f, 0, 10}, true},  // its centre is outside the view, a corner is not
      {"beyondFarPlane", {0, 0, 400}, false},
      {"aboveView", {0, 30, 10}, false},
  };
  for (const Case& c : cases) Put(c.name, c.at);
  BatchSet s = View();
  std::vector<std::string> expected;
  for (const Case& c : cases)
    if (c.seen) expected.push_back(c.name);
  EXPECT_THAT(Names(s), ::testing::UnorderedElementsAreArray(expected));
  EXPECT_EQ(s.visible, static_cast<int>(expected.size()));
  EXPECT_EQ(s.culled, static_cast<int>(std::size(cases) - expected.size()));

  // Turning round brings what was behind into view.
  camera->transform().SetEulerAngles({0, 180, 0});
  EXPECT_THAT(Names(View()), ::testing::UnorderedElementsAre("behind"));
}

TEST_F(Culling, InactiveDisabledAndMaskedOutObjectsAreNotDrawn) {
  Put("shown", {0, 0, 5});
  Put("inactive", {0, 0, 5}).gameObject().SetActive(false);
  Put("disabled", {0, 0, 5}).SetEnabled(false);
  auto& parent = GameObject::Create("hiddenParent");
  parent.SetActive(false);
  auto& child = GameObject::Create("childOfHidden", &parent.transform());
  child.transform().SetPosition({0, 0, 5});
  AttachMesh(child, box, nullptr);
  auto& noMesh = GameObject::Create("noMesh");
  noMesh.AddComponent<MeshRenderer>();
  Put("uiLayer", {0, 0, 5}).gameObject().SetLayer(5);
  camera->cullingMask = ~(1 << 5);
  EXPECT_THAT(Names(View()), ::testing::ElementsAre("shown"));

  // Switching back on shows it again: the renderer list follows enable and disable.
  GameObject::Find("disabled")->GetComponent<MeshRenderer>()->SetEnabled(true);
  EXPECT_THAT(Names(View()), ::testing::UnorderedElementsAre("shown", "disabled"));
}

TEST_F(Culling, SameMeshAndTextureShareOneDrawWhateverTheColour) {
  MeshRef product = Mesh::Box({0.2f, 0.3f, 0.2f});
  MeshRef character = Mesh::Capsule();
  for (int i = 0; i < 5; ++i)
    Put("product", {static_cast<float>(i) * 0.3f - 0.6f, 0, 5}, product,
        Color{0.1f * i, 0.5f, 0.2f});
  for (int i = 0; i < 3; ++i) Put("customer", {static_cast<float>(i) - 1, 0, 8}, character);
  auto& labelled = Put("labelled", {0, 1, 5}, product);
  labelled.sharedMaterial->mainTexture =
      Texture::Create("label", 2, 2, [](int, int) { return Color::white(); });
  BatchSet s = View();
  ASSERT_EQ(s.opaque.size(), 3u);
  std::map<std::string, size_t> sizes;
  for (const DrawBatch& b : s.opaque)
    sizes[b.texture ? "textured " + b.mesh->name() : b.mesh->name()] = b.instances.size();
  EXPECT_EQ(sizes["Box"], 5u);
  EXPECT_EQ(sizes["Capsule"], 3u);
  EXPECT_EQ(sizes["textured Box"], 1u);
  // Each instance keeps its own colour and matrix.
  const DrawBatch& products = *std::find_if(
      s.opaque.begin(), s.opaque.end(), [](const DrawBatch& b) { return b.instances.size() == 5; });
  EXPECT_FLOAT_EQ(products.instances[3].color[0], 0.3f);
  EXPECT_FLOAT_EQ(products.instances[3].model[12], 0.3f);
}

TEST_F(Culling, SeeThroughSurfacesComeLastFurthestFirst) {
  Put("near", {0, 0, 3}, nullptr, Color{1, 1, 1, 0.5f});
  Put("solid", {0, 0, 6});
  Put("far", {0, 0, 20}, nullptr, Color{1, 1, 1, 0.3f});
  Put("middle", {0, 0, 9}, nullptr, Color{1, 1, 1, 0.9f});
  BatchSet s = View();
  ASSERT_EQ(s.opaque.size(), 1u);
  std::vector<std::string> order;
  for (const DrawBatch& b : s.transparent)
    order.push_back(b.renderers.front()->gameObject().name());
  EXPECT_THAT(order, ::testing::ElementsAre("far", "middle", "near"));
}

TEST_F(Culling, ShadowCastersIgnoreTheSwitchedOffAndTreatGlassAsSolid) {
  Put("caster", {0, 0, 5});
  Put("noShadow", {0, 0, 5}).castShadows = false;
  Put("glass", {0, 0, 5}, nullptr, Color{1, 1, 1, 0.4f});
  BatchSet s = View(BatchPurpose::ShadowCasters);
  EXPECT_THAT(Names(s), ::testing::UnorderedElementsAre("caster", "glass"));
  EXPECT_TRUE(s.transparent.empty());
}

TEST_F(Culling, ANormalMatrixUndoesUnevenScale) {
  // A wall squashed along x: its side normals must stay at right angles to its faces.
  Matrix4x4 m = Matrix4x4::TRS({}, Quaternion::Euler(0, 30, 0), {4, 1, 0.25f});
  DrawInstance d = MakeInstance(m, Color::white(), Color::black(), true);
  Vector3 tangent = m.MultiplyVector({0, 0, 1});                       // lies in the +x face
  Vector3 n{d.normalMatrix[0], d.normalMatrix[1], d.normalMatrix[2]};  // the +x normal
  EXPECT_NEAR(Vector3::Dot(n.normalized(), tangent.normalized()), 0.f, 1e-5f);
  EXPECT_FLOAT_EQ(d.emission[3], 1.f);
}

TEST_F(Culling, ARendererOwnMaterialLeavesTheSharedOneAlone) {
  auto shared = Material::Create(Color{0.2f, 0.2f, 0.8f});
  auto& a = Put("a", {0, 0, 5});
  auto& b = Put("b", {0, 0, 5});
  a.sharedMaterial = b.sharedMaterial = shared;
  a.material().color = Color{1, 0, 0};
  EXPECT_EQ(b.drawnMaterial().color, (Color{0.2f, 0.2f, 0.8f}));
  EXPECT_EQ(a.drawnMaterial().color, (Color{1, 0, 0}));
  // Given a new shared material later, the renderer's own copy follows the new one.
  b.sharedMaterial = Material::Create(Color{0, 1, 0});
  a.sharedMaterial = b.sharedMaterial;
  a.material().emissionColor = Color{0.5f, 0, 0};
  EXPECT_EQ(a.drawnMaterial().color, (Color{0, 1, 0}));
  EXPECT_EQ(b.drawnMaterial().emissionColor, Color::black());
}

}  // namespace
}  // namespace cs::test
