#pragma once
// Where SQLite takes its memory from in the settings store's fuzz target. The sanitizer's
// allocator (SQLite's default, as in the game) checks every SQLite allocation but costs more than
// SQLite's own work; the C library's allocator underneath it runs SQLite at its normal speed while
// the store's own memory stays checked. Either way what SQLite holds is counted, so a connection
// or statement the store forgets shows as memory still held once the store is closed.

namespace cs::fuzz {

// Switches SQLite to the sanitizer's allocator (`checked`) or the C library's. SQLite is shut
// down and started again for a switch, so no connection may be open and SQLite must hold no
// memory (traps otherwise).
void UseSqliteHeap(bool checked);

// The bytes SQLite holds now. On the C library's heap this layer counts them itself and SQLite's
// own count is off: keeping it takes a lock around every allocation SQLite makes.
long long SqliteMemoryHeld();

}  // namespace cs::fuzz
