// Products on the shelf: every pack is made once per kind and size and fits the collider a tap
// or a throw meets, its plain parts sample the label's palette strip, and a run that draws
// nothing builds no pack at all.
#include <gmock/gmock.h>

#include <set>
#include <string>

#include "RuntimeFixture.h"
#include "content/CatalogData.h"
#include "content/ProductLooks.h"
#include "content/ProductLooksLabel.h"
#include "content/ProductLooksShapes.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Presentation.h"

namespace cs::test {
namespace {

TEST(ProductPacks, EveryKindFitsTheSpaceOfEverySilhouette) {
  // The pack is what the player sees where the collider stands: it must not stick out of it.
  const Vector3 sizes[] = {
      {0.09f, 0.27f, 0.09f}, {0.12f, 0.18f, 0.06f}, {0.16f, 0.05f, 0.14f}, {0.05f, 0.19f, 0.05f}};
  for (const char* kind : content::kProductKinds)
    for (Vector3 size : sizes) {
      SCOPED_TRACE(std::string(kind) + " in " + std::to_string(size.x) + "x" +
                   std::to_string(size.y) + "x" + std::to_string(size.z));
      content::PackShape pack = content::PackOfKind(kind, size);
      ASSERT_TRUE(pack.mesh);
      EXPECT_GT(pack.mesh->triangleCount(), 10u);
      EXPECT_LT(pack.mesh->triangleCount(), 700u) << "a pack is drawn hundreds of times a frame";
      Bounds b = pack.mesh->bounds();
      // A label stands a hair proud of its pack.
      Vector3 slack = size * 0.05f;
      EXPECT_GE(b.min.y, -1e-4f);
      EXPECT_LE(b.max.y, size.y + slack.y);
      EXPECT_LE(b.max.x, size.x / 2 + slack.x);
      EXPECT_GE(b.min.x, -size.x / 2 - slack.x);
      EXPECT_LE(b.max.z, size.z / 2 + slack.z);
      EXPECT_GE(b.min.z, -size.z / 2 - slack.z);
      EXPECT_GT(pack.panelAspect, 0);
      for (const Vertex& v : pack.mesh->vertices()) {
        ASSERT_GE(v.uv.x, -1e-4f);
        ASSERT_LE(v.uv.x, 1 + 1e-4f);
        ASSERT_GE(v.uv.y, -1e-4f);
        ASSERT_LE(v.uv.y, 1 + 1e-4f);
      }
      EXPECT_EQ(content::PackOfKind(kind, size).mesh, pack.mesh) << "made once, then shared";
    }
}

TEST(ProductPacks, PlainPartsSampleThePaletteCellsThePainterFills) {
  ProductLook look;
  look.primary = Color::FromBytes(200, 30, 30);
  look.band = Color::FromBytes(20, 90, 200);
  look.secondary = Color::FromBytes(250, 250, 250);
  look.maker = "Hearth";
  SpriteCanvas canvas(content::kLabelWidth, content::kLabelHeight);
  content::PaintLabel(canvas, "Tomato_Soup", look, 1);
  // A can is a metal body with its label round the middle: every vertex above the label rows
  // samples the metal or the label's own colours, never the print.
  content::PackShape can = content::PackOfKind("can", {0.08f, 0.12f, 0.08f});
  std::set<std::string> seen;
  for (const Vertex& v : can.mesh->vertices()) {
    int x = static_cast<int>(v.uv.x * content::kLabelWidth);
    int y = static_cast<int>(v.uv.y * content::kLabelHeight);
    if (y < content::kLabelRows) continue;
    Color c = canvas.GetPixel(std::min(x, content::kLabelWidth - 1), y);
    seen.insert(c == look.primary                        ? "body"
                : c.r > 0.7f && c.g > 0.7f && c.b > 0.7f ? "metal"
                                                         : "?");
  }
  EXPECT_EQ(seen, (std::set<std::string>{"metal"}));
  // The band crosses both panels at its rows, edge to edge.
  int bandRow = static_cast<int>(content::kLabelRows * 0.34f);
  EXPECT_EQ(canvas.GetPixel(0, bandRow), look.band);
  EXPECT_EQ(canvas.GetPixel(content::kLabelWidth - 1, bandRow), look.band);
  EXPECT_EQ(content::DisplayName("Tomato_Soup"), "Tomato Soup");
}

class ProductModels : public RuntimeFixture {
 protected:
  ProductModels() { content::RegisterCatalogTemplates(content::GameCatalog()); }
  ~ProductModels() override {
    content::SetProductVisualBuilder(nullptr);
    Presentation::SetDrawn(true);
  }
  const ProductLIst& Catalog() { return content::GameCatalog(); }
  GameObject& Make(const char* name) { return Instantiate(*Catalog().Find(name)->productPrefab); }
};

TEST_F(ProductModels, CopiesShareTheirPackAndLabelAndOtherProductsOnlyTheirPack) {
  content::InstallProductLooks();
  auto* cola1 = Make("Cola_Can").GetComponent<MeshRenderer>();
  auto* cola2 = Make("Cola_Can").GetComponent<MeshRenderer>();
  auto* soup = Make("Tomato_Soup").GetComponent<MeshRenderer>();
  ASSERT_TRUE(cola1 && cola2 && soup);
  EXPECT_EQ(cola1->mesh(), cola2->mesh());
  EXPECT_EQ(cola1->sharedMaterial, cola2->sharedMaterial);
  EXPECT_EQ(cola1->mesh(), soup->mesh()) << "two cans of one size are one mesh";
  EXPECT_NE(cola1->sharedMaterial, soup->sharedMaterial) << "each product prints its own label";
  ASSERT_TRUE(cola1->sharedMaterial->mainTexture);
  EXPECT_EQ(cola1->sharedMaterial, content::ProductLabelMaterial(*Catalog().Find("Cola_Can")));
}

TEST_F(ProductModels, ARunThatDrawsNothingKeepsTheColliderAndBuildsNoPack) {
  Presentation::SetDrawn(false);
  content::InstallProductLooks();
  GameObject& jam = Make("Strawberry_Jam");
  EXPECT_EQ(jam.GetComponent<MeshRenderer>(), nullptr);
  auto* box = jam.GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_NEAR(box->size.y, 0.14f, 1e-5f);
  EXPECT_EQ(content::ProductLabelMaterial(*Catalog().Find("Strawberry_Jam")), nullptr);
}

}  // namespace
}  // namespace cs::test
