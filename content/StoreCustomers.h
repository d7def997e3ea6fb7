#pragma once
#include <string>

namespace cs {
class GameManager;
class GameObject;
class Transform;
}  // namespace cs

namespace cs::content {

// The store's customers: low-poly people of varied colours and builds, each with a basket, cash
// and a card, a navigation agent and a body the store's volumes feel, idle in the pool; the
// entrance and exit volumes; and the desk's queue places handed to the queue.
void BuildCustomers(GameManager& gm);
// Customer i of that look and build, idle in the pool.
GameObject& BuildCustomer(GameManager& gm, int i, Transform* parent);

}  // namespace cs::content
