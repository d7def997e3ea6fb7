// Object names back to product names: "(Clone)" first, then " Ad", trimming after each step.
#include <gtest/gtest.h>

#include "catalog/ProductName.h"

namespace cs {
namespace {

struct Case {
  const char* objectName;
  const char* productName;
};

TEST(CleanProductName, StripsCopyAndAdvertisementMarkers) {
  const Case cases[] = {
      {"Hulk_Head", "Hulk_Head"},
      {"Hulk_Head(Clone)", "Hulk_Head"},
      {"Hulk_Head Ad", "Hulk_Head"},
      {"Hulk_Head Ad(Clone)", "Hulk_Head"},
      {"Hulk_Head(Clone) Ad", "Hulk_Head"},
      {"Hulk_Head(Clone)(Clone)", "Hulk_Head"},
      // " Ad" goes wherever it stands, even inside a longer name.
      {"Big Adventure Mix", "Bigventure Mix"},
      {"Ad Ad Milk Ad", "Ad Milk"},
      // White space around the name, and around what is left after each step.
      {"  Hulk_Head  ", "Hulk_Head"},
      {"\tHulk_Head (Clone)\n", "Hulk_Head"},
      {"Hulk_Head Ad (Clone)", "Hulk_Head"},
      // Trimming comes before the " Ad" step: the blank that leads here is gone by then.
      {" AdMilk(Clone)", "AdMilk"},
      // Only the exact markers count.
      {"Hulk_Head ad", "Hulk_Head ad"},
      {"Hulk_Head\tAd", "Hulk_Head\tAd"},
      {"Hulk_Head(clone)", "Hulk_Head(clone)"},
      {"Hulk_HeadAd", "Hulk_HeadAd"},
      // One pass per marker: a marker that only forms once another is cut out stays.
      {"Milk((Clone)Clone)", "Milk(Clone)"},
      {"", ""},
      {" (Clone) ", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CleanProductName(c.objectName), c.productName) << '"' << c.objectName << '"';
}

}  // namespace
}  // namespace cs
