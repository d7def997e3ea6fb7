// Start-up of the game as a player meets it: the release executable started as its own process,
// timed from the launch to its first frame, the splash (the answer to a script command, which
// comes after that frame), and to the first frame of the store loaded from there by name, then
// to its exit, with its peak memory. Headless always; in the window
// too when there is a display (run it under `xvfb-run -a`). Each round starts once with a fresh
// data directory (nothing cached yet) and once more with the same directory.
// Targets: headless first frame under 150 ms and under 60 MB; window under 400 ms and 150 MB.
//
//   startup_bench [--runs N] [--binary PATH]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  double firstFrameMs = 0;  // launch to the first answer
  double storeFrameMs = 0;  // launch to the answer after the store's first frame
  double exitMs = 0;        // launch to the end of the process
  double cpuMs = 0;
  double peakMb = 0;
};

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Starts the game on `dataDir`, asks for its state and quits. False (with a message) when the
// game did not answer and exit cleanly within half a minute.
bool Launch(const std::string& binary, bool headless, const std::string& dataDir, Run& out) {
  int in[2], answers[2];
  if (pipe(in) != 0 || pipe(answers) != 0) return false;
  Clock::time_point start = Clock::now();
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(answers[1], 1);
    int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 2);
    for (int fd : {in[0], in[1], answers[0], answers[1], quiet}) close(fd);
    std::vector<const char*> args = {binary.c_str()};
    if (headless) args.push_back("--headless");
    for (const char* a : {"--script", "-", "--seed", "1", "--data-dir"}) args.push_back(a);
    args.push_back(dataDir.c_str());
    args.push_back(nullptr);
    execv(binary.c_str(), const_cast<char* const*>(args.data()));
    _exit(127);
  }
  close(in[0]);
  close(answers[1]);
  const char script[] = "state\nscene GamePlay\nframes 1\nstate\nquit\n";
  constexpr int kStoreAnswer = 4;
  bool wrote = write(in[1], script, sizeof script - 1) == static_cast<ssize_t>(sizeof script - 1);
  close(in[1]);

  bool answered = false;
  int answersSeen = 0;
  Clock::time_point deadline = start + std::chrono::seconds(30);
  char buffer[4096];
  for (;;) {
    pollfd p{answers[0], POLLIN, 0};
    int left = static_cast<int>(Ms(deadline - Clock::now()));
    if (left <= 0 || poll(&p, 1, left) <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    ssize_t got = read(answers[0], buffer, sizeof buffer);
    if (got <= 0) break;
    if (!answered) {
      out.firstFrameMs = Ms(Clock::now() - start);
      answered = true;
    }
    for (ssize_t i = 0; i < got; ++i)
      if (buffer[i] == '\n' && ++answersSeen == kStoreAnswer)
        out.storeFrameMs = Ms(Clock::now() - start);
  }
  close(answers[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  out.exitMs = Ms(Clock::now() - start);
  out.cpuMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
              static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  out.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  bool ok = wrote && answered && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!ok)
    std::fprintf(stderr, "startup_bench: %s run %s\n", headless ? "headless" : "window",
                 answered ? "did not exit cleanly" : "gave no answer");
  return ok;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void Report(const char* mode, const std::vector<Run>& cold, const std::vector<Run>& warm,
            double targetMs, double targetMb) {
  auto col = [](const std::vector<Run>& runs, double Run::*field) {
    std::vector<double> v;
    for (const Run& r : runs) v.push_back(r.*field);
    return v;
  };
  double peak = 0;
  for (const auto* runs : {&cold, &warm})
    for (const Run& r : *runs) peak = std::max(peak, r.peakMb);
  std::printf(
      "%s start to first frame: %.1f ms fresh data dir, %.1f ms second start "
      "(median of %zu; target under %.0f ms)\n",
      mode, Median(col(cold, &Run::firstFrameMs)), Median(col(warm, &Run::firstFrameMs)),
      warm.size(), targetMs);
  std::printf("%s start to the store's first frame: %.1f ms fresh data dir, %.1f ms second start\n",
              mode, Median(col(cold, &Run::storeFrameMs)), Median(col(warm, &Run::storeFrameMs)));
  std::printf("%s whole run to exit: %.1f ms fresh, %.1f ms second start; CPU %.1f ms, %.1f ms\n",
              mode, Median(col(cold, &Run::exitMs)), Median(col(warm, &Run::exitMs)),
              Median(col(cold, &Run::cpuMs)), Median(col(warm, &Run::cpuMs)));
  std::printf("%s peak memory: %.1f MB (largest of all runs; target under %.0f MB)\n", mode, peak,
              targetMb);
}

bool Measure(const std::string& binary, bool headless, int runs, double targetMs, double targetMb) {
  std::vector<Run> cold, warm;
  for (int i = 0; i < runs; ++i) {
    char pattern[] = "/tmp/cornershop-startup-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    Run first, second;
    bool ok = Launch(binary, headless, pattern, first) && Launch(binary, headless, pattern, second);
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    if (!ok) return false;
    cold.push_back(first);
    warm.push_back(second);
  }
  Report(headless ? "headless" : "window", cold, warm, targetMs, targetMb);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string binary = CS_GAME_BINARY;
  int runs = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--binary") == 0) binary = argv[i + 1];
  }
  std::printf("startup of %s\n", binary.c_str());
  bool ok = Measure(binary, true, runs, 150, 60);
  if (std::getenv("DISPLAY"))
    ok = Measure(binary, false, runs, 400, 150) && ok;
  else
    std::printf("window: not measured (no display; run under xvfb-run -a)\n");
  return ok ? 0 : 1;
}
