// Arms the crash report, logs a line and then fails the way its argument says, so that a test
// can read the report a real fault leaves:
//   crash_child REPORT LOG null-write|abort|stack-overflow
#include <cstdlib>
#include <cstring>

#include "platform/log/CrashReport.h"
#include "platform/log/Debug.h"

// Not static and not inlined: the backtrace should name them.
__attribute__((noinline)) void CrashByNullWrite() {
  volatile int* nowhere = nullptr;
  *nowhere = 1;
}

// Never reached; it keeps the recursion from looking endless to the compiler.
volatile int stopAtDepth = -1;

__attribute__((noinline)) int CrashByStackOverflow(int depth) {
  if (depth == stopAtDepth) return 0;
  volatile char frame[4096];
  frame[0] = static_cast<char>(depth);
  return CrashByStackOverflow(depth + 1) + frame[0];
}

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  cs::Debug::Init(argv[2]);
  cs::CrashReport::Arm(argv[1], argv[2]);
  cs::Debug::Logf("About to fail by {}", argv[3]);
  if (std::strcmp(argv[3], "null-write") == 0) CrashByNullWrite();
  if (std::strcmp(argv[3], "abort") == 0) std::abort();
  if (std::strcmp(argv[3], "stack-overflow") == 0) return CrashByStackOverflow(0);
  return 3;
}
