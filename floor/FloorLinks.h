#pragma once
// The features the aim controller and the objects it serves (every box, shelf level, piece and
// sign the player aims at) work with, set by the game controller when it wires its features. A
// feature left unset is one the scene does not have: what needs it does nothing.
#include "platform/scene/Object.h"

namespace cs {

class DeliveryDock;
class DoubleSpeed;
class FreeOffers;
class FurniturePlacement;
class PriceBook;
class RewardFlags;
class RunState;
class StoreShelves;
class TutorialFlow;
class TutorialGuide;
class WorldSaves;

struct FloorLinks {
  Ref<RunState> run;
  Ref<TutorialGuide> guide;
  Ref<TutorialFlow> tutorial;
  Ref<PriceBook> prices;
  Ref<StoreShelves> shelves;
  Ref<WorldSaves> world;
  Ref<DeliveryDock> dock;
  Ref<FreeOffers> offers;
  Ref<FurniturePlacement> placement;
  Ref<RewardFlags> rewards;
  Ref<DoubleSpeed> doubleSpeed;
};

}  // namespace cs
