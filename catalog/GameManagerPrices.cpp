// The game controller's price questions, answered by the catalog it holds.
#include "catalog/ProductLIst.h"
#include "core/GameManager.h"

namespace cs {

float GameManager::GetProductPrice(const std::string& productName) {
  return productList ? productList->GetProductPickedPrice(productName) : 0.f;
}

float GameManager::GetProductXP(const std::string& productName) {
  return productList ? productList->GetProductXP(productName) : 0.f;
}

}  // namespace cs
