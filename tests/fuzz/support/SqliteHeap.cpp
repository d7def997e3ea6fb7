#include "SqliteHeap.h"

#include <sqlite3.h>

#include <atomic>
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

// Bytes handed to SQLite and not given back; SQLite allocates from more than one thread.
std::atomic<long long> gHeld{0};
bool gChecked = true;

void* Malloc(int size) {
  auto* block = static_cast<uint64_t*>(__libc_malloc(static_cast<size_t>(size) + kHeader));
  if (!block) return nullptr;
  block[0] = static_cast<uint64_t>(size);
  gHeld.fetch_add(size, std::memory_order_relaxed);
  return block + 1;
}

void Free(void* p) {
  if (!p) return;
  uint64_t* block = static_cast<uint64_t*>(p) - 1;
  gHeld.fetch_sub(static_cast<long long>(block[0]), std::memory_order_relaxed);
  __libc_free(block);
}

void* Realloc(void* p, int size) {
  const long long before = static_cast<long long>(static_cast<uint64_t*>(p)[-1]);
  auto* block = static_cast<uint64_t*>(
      __libc_realloc(static_cast<uint64_t*>(p) - 1, static_cast<size_t>(size) + kHeader));
  if (!block) return nullptr;
  block[0] = static_cast<uint64_t>(size);
  gHeld.fetch_add(size - before, std::memory_order_relaxed);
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
  if (gChecked == checked) return;
  if (SqliteMemoryHeld() != 0) __builtin_trap();
  if (sqlite3_shutdown() != SQLITE_OK) __builtin_trap();
  if (sqlite3_config(SQLITE_CONFIG_MALLOC, checked ? &sanitized : &kLibcHeap) != SQLITE_OK ||
      sqlite3_config(SQLITE_CONFIG_MEMSTATUS, checked ? 1 : 0) != SQLITE_OK)
    __builtin_trap();
  if (sqlite3_initialize() != SQLITE_OK) __builtin_trap();
  gChecked = checked;
}

long long SqliteMemoryHeld() {
  return gChecked ? sqlite3_memory_used() : gHeld.load(std::memory_order_relaxed);
}

}  // namespace cs::fuzz
