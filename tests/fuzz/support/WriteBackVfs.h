#pragma once
// An SQLite file layer for fuzzing the settings store at memory speed without changing how the
// store opens its file. While any file is open through it, SQLite's files live in memory: a file
// is read from the disk the first time SQLite looks at it, and reads, writes, locks, the WAL index
// and syncs never reach the disk. When the last file closes, what SQLite changed is written back
// (and what it deleted is unlinked), so the store's own work on the disk between connections
// (moving a damaged file aside, looking for a left-over log) sees what the real layer would have
// left there.
//
// It serves one process with one connection at a time, as the store is used at start-up: locks
// always succeed and nothing is shared with other processes.

#include <cstdint>

struct sqlite3_vfs;

namespace cs::fuzz {

// The layer, registered with SQLite under the name "cs-write-back" on first use.
sqlite3_vfs* WriteBackVfs();

// A digest of the files the layer holds in memory now, by name and content (the WAL index left
// out, as SQLite rebuilds it from the log); 0 when it holds none, which is whenever no file is
// open. Two moments with the same digest leave SQLite the same files to work on.
uint64_t WriteBackVfsDigest();

}  // namespace cs::fuzz
