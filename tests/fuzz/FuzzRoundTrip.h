#pragma once
// The property every world-file reader must keep on any bytes: it never crashes, it gives a
// reason whenever it refuses, and what the game would write back from an accepted record reads
// as the very same record (so a save never turns a good file into one the next start refuses).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

template <class Read, class Write>
int CheckReader(const uint8_t* data, size_t size, Read read, Write write) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  auto record = read(text, &why);
  if (!record) {
    if (why.empty()) __builtin_trap();
    return 0;
  }
  auto again = read(write(*record), nullptr);
  if (!again || !(*again == *record)) __builtin_trap();
  return 0;
}
