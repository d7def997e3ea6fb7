#pragma once
// The game's shared enumerations, numbered from 0 in this order (saved files and settings rely on
// the numbers).

namespace cs {

enum class Type { box, Shelf, desk, board, product, money, door, Furniture, PC, Ads };
enum class State { empty, full };
enum class StoreState { open, closed };
enum class CustomerState { Shoping, Leave, CheckOut, Pay };
enum class AnimState { Walk, Pickup, Look, Expensive, HandMoney, Grin };
enum class TimeOfDayGame { day, night };

}  // namespace cs
