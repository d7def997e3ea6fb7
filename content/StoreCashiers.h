#pragma once
namespace cs {
class GameManager;
}

namespace cs::content {

// The two cashier candidates (each with its start point on the sidewalk, its offering spot inside
// and the hire icon over its head) and the cashier who stands behind the desk once one is hired.
void BuildCashiers(GameManager& gm);

}  // namespace cs::content
