#pragma once
namespace cs {
class GameManager;
}

namespace cs::content {

// The store's customers: capsule people of varied colours and builds, each with a basket and a
// navigation agent, idle in the pool; and the desk's queue places handed to the queue.
void BuildCustomers(GameManager& gm);

}  // namespace cs::content
