#pragma once
// Names and layers shared by the store's builders.

namespace cs {
class GameObject;
}

namespace cs::content {

inline constexpr const char* kBoxTemplate = "Box";
// Layers: interactable objects are on their own layer so the aim ray sees only them.
inline constexpr int kDefaultLayer = 0;
inline constexpr int kUiLayer = 5;
inline constexpr int kInteractLayer = 8;
inline constexpr int kPlayerLayer = 9;
inline constexpr int kCustomerLayer = 10;
// Products: tappable at the desk, but not aim targets (the shelf under them is).
inline constexpr int kProductLayer = 11;
// Volumes only the player sets off (the street's scenery switches, the bins' and the bus stop's
// zones, the doorstep outside): customers walk through them untested.
inline constexpr int kPlayerZoneLayer = 12;

GameObject& BuildDeliveryBox();
void RegisterBoxTemplate();
void RegisterFurnitureTemplates();

}  // namespace cs::content
