#pragma once
// The HUD's colours, shared by every panel so that buttons, panels and warnings look alike.
#include "platform/math/Vector.h"

namespace cs::content::palette {

inline const Color kPanel = Color::FromBytes(30, 42, 56, 220);  // panels over the store
// Cards that hold the player's attention: nothing behind them shows through.
inline const Color kCard = Color::FromBytes(30, 42, 56);
inline const Color kButton = Color::FromBytes(250, 208, 80);   // buttons and titles
inline const Color kGo = Color::FromBytes(120, 200, 120);      // confirming, adding, the bar
inline const Color kWarning = Color::FromBytes(220, 70, 60);   // badges and hints
inline const Color kEnergy = Color::FromBytes(110, 170, 240);  // energy

}  // namespace cs::content::palette
