/*
 * Writes a text report when the process dies of a fatal signal, and on a later run moves that
 * report to a dated name. Arm does the work that needs allocation or the loader ahead of time and
 * leaves the results in fixed static buffers; the signal handler reads only those, writes with raw
 * system calls and then lets the signal kill the process. The handler truncates the report file,
 * so a report not yet taken by TakeLeftOver is lost at the next crash.
 */
#include "platform/log/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

namespace cs {
namespace {

// Everything the handler needs is prepared when the handlers are armed: inside the handler
// there is no allocation, no locale and no stdio.
struct Armed {
  // Fixed arrays let the handler read these without touching the heap. They start zeroed, and an
  // empty logFile or buildId means there is none.
  char reportFile[4096] = {};
  char logFile[4096] = {};
  char buildId[128] = {};
  uintptr_t loadAddress = 0;
};
Armed armed;
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// How much of the end of the log goes into the report.
constexpr size_t kLogTailBytes = 6000;
// Static storage, since the handler must still have a stack when the normal one has run out.
alignas(16) char alternateStack[64 * 1024];

void Put(int fd, const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    // A write may take only part of the text, so the loop goes on from where it stopped. On an
    // error the rest is dropped, as the handler has nobody to tell.
    ssize_t n = ::write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

void PutNumber(int fd, unsigned long long value, int base) {
  char digits[32];
  int n = 0;
  do {
    // Digits come out lowest first and are reversed below: 26 in base 16 gives 'a', then '1', and
    // prints as 0x1a. The do loop makes zero print one digit. A 64-bit value needs at most 20
    // decimal digits, well within the buffer.
    digits[n++] = "0123456789abcdef"[value % static_cast<unsigned>(base)];
    value /= static_cast<unsigned>(base);
  } while (value > 0 && n < 32);
  char out[34];
  int k = 0;
  if (base == 16) out[k++] = '0', out[k++] = 'x';
  while (n > 0) out[k++] = digits[--n];
  out[k] = '\0';
  Put(fd, out);
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV:
      return "SIGSEGV (a bad memory access)";
    case SIGABRT:
      return "SIGABRT (the program aborted)";
    case SIGBUS:
      return "SIGBUS (a bad memory access)";
    case SIGFPE:
      return "SIGFPE (an arithmetic fault)";
    case SIGILL:
      return "SIGILL (an illegal instruction)";
  }
  return "a fatal signal";
}

// The log's last lines: its tail from the first whole line on.
void CopyLogTail(int out) {
  if (armed.logFile[0] == '\0') return;
  int in = ::open(armed.logFile, O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    Put(out, "(the log file could not be opened)\n");
    return;
  }
  // Static, to keep these bytes off the small alternate stack.
  static char tail[kLogTailBytes];
  off_t size = ::lseek(in, 0, SEEK_END);
  // A log of 10000 bytes is read from offset 4000; a shorter one from its start.
  off_t from =
      size > static_cast<off_t>(kLogTailBytes) ? size - static_cast<off_t>(kLogTailBytes) : 0;
  ssize_t n = from >= 0 && ::lseek(in, from, SEEK_SET) >= 0 ? ::read(in, tail, sizeof tail) : -1;
  ::close(in);
  if (n <= 0) return;
  ssize_t start = 0;
  // A tail cut from the middle of the log most likely starts inside a line, so everything up to
  // the first newline is skipped. If there is no newline, nothing is copied.
  if (from > 0)
    while (start < n && tail[start++] != '\n') {
    }
  ssize_t written = 0;
  while (start + written < n) {
    ssize_t w = ::write(out, tail + start + written, static_cast<size_t>(n - start - written));
    if (w <= 0) break;
    written += w;
  }
}

// Each piece goes straight to the file, the simplest facts first, so a second fault during the
// backtrace or log copy still leaves what was written before it. If the report cannot be opened,
// the process still dies of the signal. The signal is blocked while its handler runs, so the final
// raise takes effect on return.
void OnFatalSignal(int sig, siginfo_t* info, void*) {
  int fd = ::open(armed.reportFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    Put(fd, "Corner Shop crashed: ");
    Put(fd, SignalName(sig));
    // On Linux a code of zero or below marks a signal sent by a process, abort included, and not a
    // fault of the hardware; si_addr then holds no fault address.
    if (info->si_code <= 0) {
      Put(fd, ", sent by kill or raise");
    } else if (sig == SIGSEGV || sig == SIGBUS) {
      Put(fd, " at address ");
      PutNumber(fd, reinterpret_cast<uintptr_t>(info->si_addr), 16);
    }
    Put(fd, "\ntime (seconds since 1970, UTC): ");
    PutNumber(fd, static_cast<unsigned long long>(::time(nullptr)), 10);
    Put(fd, "\nbuild id: ");
    Put(fd, armed.buildId[0] ? armed.buildId : "(none)");
    // Needed to turn backtrace addresses into file offsets: 0x5555555561a9 in a program loaded at
    // 0x555555554000 is looked up as 0x21a9.
    Put(fd, "\nprogram loaded at: ");
    PutNumber(fd, armed.loadAddress, 16);
    Put(fd, "\n\nbacktrace (addr2line -f -C -e cornershop <address - load address>):\n");
    void* frames[64];
    int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
    Put(fd, "\nthe log's last lines:\n");
    CopyLogTail(fd);
    ::fsync(fd);
    ::close(fd);
  }
  // Die of the same signal, so the exit status (and any core dump) is what it would have been.
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CS_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CS_ADDRESS_SANITIZER 1
#endif

// In a sanitizer build the sanitizer's own report of a bad access says more than ours; its
// signals are left to it unless it was told to let go of them (ASAN_OPTIONS=handle_segv=0).
bool SanitizerTakes(int sig) {
#ifdef CS_ADDRESS_SANITIZER
  // Reading the environment is fine here because this runs while arming, not in the handler. The
  // one option decides for all three signals below; SIGABRT and SIGILL stay ours either way.
  const char* options = std::getenv("ASAN_OPTIONS");
  bool released = options && std::strstr(options, "handle_segv=0");
  return !released && (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE);
#else
  (void)sig;
  return false;
#endif
}

struct ProgramImage {
  std::string buildId;
  uintptr_t loadAddress = 0;
};

// Returning nonzero stops dl_iterate_phdr, and each path here does so, which keeps the shared
// libraries out of the result.
int FindMainImage(dl_phdr_info* info, size_t, void* data) {
  // The first object listed is the program itself.
  auto* image = static_cast<ProgramImage*>(data);
  image->loadAddress = info->dlpi_addr;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    const char* at = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
    const char* end = at + ph.p_memsz;
    // Notes lie back to back: a header, the name, then the data, with name and data each padded to
    // 4 bytes. A size of 5 is rounded up to 8, and 4 stays 4.
    while (at + sizeof(ElfW(Nhdr)) <= end) {
      auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
      const char* name = at + sizeof(ElfW(Nhdr));
      const unsigned char* desc =
          reinterpret_cast<const unsigned char*>(name + ((note->n_namesz + 3) & ~3u));
      // The name's length of 4 counts its terminating zero, which memcmp compares too.
      if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
          std::memcmp(name, "GNU", 4) == 0) {
        static const char hex[] = "0123456789abcdef";
        for (unsigned k = 0; k < note->n_descsz; ++k) {
          // High half first, so the byte 0xa7 becomes "a7".
          image->buildId += hex[desc[k] >> 4];
          image->buildId += hex[desc[k] & 15];
        }
        return 1;
      }
      at = reinterpret_cast<const char*>(desc) + ((note->n_descsz + 3) & ~3u);
    }
  }
  // Without a build id note the id stays empty and the load address is still set.
  return 1;
}

ProgramImage MainImage() {
  ProgramImage image;
  dl_iterate_phdr(FindMainImage, &image);
  return image;
}

void CopyPath(char (&to)[4096], const std::filesystem::path& from) {
  std::string text = from.string();
  // A path longer than 4095 bytes is cut to leave room for the terminator.
  size_t n = std::min(text.size(), sizeof to - 1);
  std::memcpy(to, text.data(), n);
  to[n] = '\0';
}

}  // namespace

void CrashReport::Arm(const std::filesystem::path& reportFile,
                      const std::filesystem::path& logFile) {
  // The buffers are filled before a handler is installed, so a crash halfway through arming never
  // finds them half written by way of OnFatalSignal.
  CopyPath(armed.reportFile, reportFile);
  CopyPath(armed.logFile, logFile);
  ProgramImage image = MainImage();
  size_t n = std::min(image.buildId.size(), sizeof armed.buildId - 1);
  std::memcpy(armed.buildId, image.buildId.data(), n);
  armed.buildId[n] = '\0';
  armed.loadAddress = image.loadAddress;
  // The first backtrace loads the unwinder; in the handler that load could take a lock.
  void* warm[2];
  ::backtrace(warm, 2);
  // A stack overflow leaves no stack to run the handler on.
  stack_t stack{};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof alternateStack;
  ::sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_sigaction = OnFatalSignal;
  // SA_ONSTACK selects the alternate stack, which belongs to the thread that called Arm.
  // SA_RESETHAND restores the default action on entry, so the same fault inside the handler ends
  // the process and does not loop.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int sig : kSignals)
    if (!SanitizerTakes(sig)) ::sigaction(sig, &action, nullptr);
}

std::optional<std::filesystem::path> CrashReport::TakeLeftOver(
    const std::filesystem::path& reportFile) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(reportFile, ec)) return std::nullopt;
  auto written = std::filesystem::last_write_time(reportFile, ec);
  // The file's write time stands for the time of the crash; if it cannot be read, the current time
  // is used.
  std::time_t when = ec ? std::time(nullptr)
                        : std::chrono::system_clock::to_time_t(
                              std::chrono::time_point_cast<std::chrono::system_clock::duration>(
                                  std::chrono::file_clock::to_sys(written)));
  std::tm utc{};
  gmtime_r(&when, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::filesystem::path base = reportFile.parent_path() / (std::string("crash-") + stamp);
  std::filesystem::path target = base.string() + ".txt";
  // Reports from the same second get "-1", "-2" and so on before the extension.
  for (int i = 1; std::filesystem::exists(target, ec) && i < 1000; ++i)
    target = base.string() + "-" + std::to_string(i) + ".txt";
  std::filesystem::rename(reportFile, target, ec);
  // If the move fails, the report is still where it was, so the caller gets that path.
  if (ec) return reportFile;
  return target;
}

std::string CrashReport::BuildId() {
  // Looks the id up afresh, so it works before Arm too.
  return MainImage().buildId;
}

}  // namespace cs
