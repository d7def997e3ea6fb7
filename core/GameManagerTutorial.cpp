// The guided first run.
#include "core/GameManager.h"

namespace cs {

void GameManager::SecondVideoEnding() {
  // Ends the opening videos and shows the first objective.
  CancelInvoke("SecondVideoEnding");
}

}  // namespace cs
