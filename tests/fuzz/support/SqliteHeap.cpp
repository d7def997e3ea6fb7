#include "SqliteHeap.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>

// glibc's allocator itself, beneath the sanitizer's replacements of malloc and free.
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_realloc(void* ptr, size_t size);
extern "C" void __libc_free(void* ptr);

namespace cs::fuzz {
namespace {

// Each block starts with its size, as SQLite asks for it back.
constexpr size_t kHeader = 8;

void* Malloc(int size) {
  auto* block = static_cast<uint64_t*>(__libc_malloc(static_cast<size_t>(size) + kHeader));
  if (!block) return nullptr;
  block[0] = static_cast<uint64_t>(size);
  return block + 1;
}

void Free(void* p) {
  if (p) __libc_free(static_cast<uint64_t*>(p) - 1);
}

void* Realloc(void* p, int size) {
  auto* block = static_cast<uint64_t*>(
      __libc_realloc(static_cast<uint64_t*>(p) - 1, static_cast<size_t>(size) + kHeader));
  if (!block) return nullptr;
  block[0] = static_cast<uint64_t>(size);
  return block + 1;
}

int Size(void* p) {
  return p ? static_cast<int>(static_cast<uint64_t*>(p)[-1]) : 0;
}

int Roundup(int size) {
  return (size + 7) & ~7;
}

int Init(void*) {
  return SQLITE_OK;
}

void Shutdown(void*) {}

const sqlite3_mem_methods kLibcHeap = {Malloc,  Free, Realloc,  Size,
                                       Roundup, Init, Shutdown, nullptr};

}  // namespace

void UseSqliteHeap(bool checked) {
  // SQLite's default methods, saved before the first switch.
  static sqlite3_mem_methods sanitized = [] {
    sqlite3_mem_methods m{};
    sqlite3_shutdown();
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &m) != SQLITE_OK) __builtin_trap();
    return m;
  }();
  static bool current = true;
  if (current == checked) return;
  if (sqlite3_memory_used() != 0) __builtin_trap();
  if (sqlite3_shutdown() != SQLITE_OK) __builtin_trap();
  if (sqlite3_config(SQLITE_CONFIG_MALLOC, checked ? &sanitized : &kLibcHeap) != SQLITE_OK)
    __builtin_trap();
  if (sqlite3_initialize() != SQLITE_OK) __builtin_trap();
  current = checked;
}

}  // namespace cs::fuzz
