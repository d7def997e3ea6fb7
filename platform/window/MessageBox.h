#pragma once
// A message box of the desktop, for a start that fails before (or instead of) the game's window.
#include <string>

namespace cs {

// Shows `text` under `title` with an OK button and waits for it. False when no box can be shown
// (no display); the caller has printed the same text already.
bool ShowErrorBox(const std::string& title, const std::string& text);

}  // namespace cs
