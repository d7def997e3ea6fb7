/*
 * Resolves the process's own executable link without throwing; a failed read gives an empty path.
 */
#include "platform/storage/ProgramFolder.h"

#include <system_error>

namespace cs {

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  return exe.parent_path();
}

}  // namespace cs
