/*
 * Runs every chosen policy on every chosen seed and reports the results. Options, seeds, policies
 * and content data are checked first, and a mistake there ends the command before any game starts.
 * Worker threads then take tasks from one list through an atomic counter and play each with
 * PlaySeason. They share the day lines, the live file and the failures under linesMutex, while
 * Progress has a lock of its own. Once all threads have joined, the lines are sorted, and the
 * chart, the table and the final days file are written from them.
 */
#include "app/simulate/Simulate.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "app/simulate/Report.h"
#include "app/simulate/SeedList.h"
#include "app/simulate/SeedRun.h"
#include "content/CatalogData.h"
#include "content/LicenceData.h"

namespace cs::sim {

using json = DayLine;
namespace fs = std::filesystem;

namespace {

struct Task {
  Policy policy;
  uint32_t seed;
};

// Days done and the estimate left, on one line of standard error rewritten in place.
class Progress {
 public:
  explicit Progress(int total) : total_(total), start_(std::chrono::steady_clock::now()) {}
  void DayDone() {
    std::lock_guard lock(m_);
    ++done_;
    Show();
  }
  // A failed run's unplayed days leave the total, or the estimate would wait for days that never
  // come.
  void Skip(int days) {
    std::lock_guard lock(m_);
    total_ -= days;
    Show();
  }
  void Say(const std::string& line) {
    std::lock_guard lock(m_);
    std::fprintf(stderr, "\r%-78s\r%s\n", "", line.c_str());
    Show();
  }
  void Finish() {
    std::lock_guard lock(m_);
    std::fputc('\n', stderr);
  }

 private:
  // Callers hold m_ already; locking it here again would deadlock, as std::mutex is not recursive.
  void Show() {
    double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // Elapsed time covers all jobs together, so the rate does too: 30 s for 10 of 40 days gives 3
    // * 30 = 90 s left. With no day done yet the estimate is 0, which avoids dividing by zero.
    double left = done_ > 0 ? spent / done_ * (total_ - done_) : 0;
    std::fprintf(stderr, "\rsimulate: %d/%d days done, %.0f s so far, about %.0f s left   ", done_,
                 total_, spent, left);
    std::fflush(stderr);
  }
  std::mutex m_;
  int total_, done_ = 0;
  std::chrono::steady_clock::time_point start_;
};

// Zero padding makes text order match number order: day 9 becomes 000009 and sorts before 000010.
std::string DayKey(const json& l) {
  char key[160];
  std::snprintf(key, sizeof key, "%s/%010d/%06d", l["policy"].get<std::string>().c_str(),
                l["seed"].get<int>(), l["day"].get<int>());
  return key;
}

}  // namespace

int RunSimulate(int argc, char** argv) {
  int days = 7, jobs = 1;
  std::string seedText = "1", outDir = "simulate-out", startFrom;
  std::vector<std::string> policyNames{"market"};
  CLI::App cli{"Plays whole store seasons headless with a scripted player and reports the economy.",
               "cornershop simulate"};
  cli.add_option("--days", days, "Days to play per seed")->check(CLI::Range(1, 365));
  cli.add_option("--seed", seedText, "Seeds: a list and ranges, as 1,4,7 or 1-8")
      ->capture_default_str();
  cli.add_option("--policy", policyNames,
                 "market (market prices), markup:K (market + K cents) or cautious; several "
                 "policies as a list, each playing every seed")
      ->delimiter(',')
      ->capture_default_str();
  cli.add_option("--jobs", jobs, "Seeds played at once, each in its own game process")
      ->check(CLI::Range(1, 64));
  cli.add_option("--out", outDir, "Folder for days.jsonl, report.svg, report.md and the runs")
      ->capture_default_str();
  cli.add_option("--data-dir", startFrom,
                 "Start every run from a copy of this data directory instead of a fresh save")
      ->check(CLI::ExistingDirectory);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit() prints the help or the error and returns 0 just for requests such as --help; any
    // other code becomes 2.
    return cli.exit(e) == 0 ? 0 : 2;
  }

  std::string error;
  std::vector<uint32_t> seeds = ParseSeedList(seedText, &error);
  if (seeds.empty()) {
    std::cerr << "cornershop simulate: --seed: " << error << "\n";
    return 2;
  }
  std::vector<Policy> policies;
  for (const std::string& name : policyNames) {
    std::optional<Policy> p = ParsePolicy(name);
    if (!p) {
      std::cerr << "cornershop simulate: --policy: '" << name
                << "' is not market, markup:K (K from 0 to 1000 cents) or cautious\n";
      return 2;
    }
    policies.push_back(*p);
  }
  // error is still empty here, since a parse that yields seeds never sets it, so text in it now
  // comes from the content data.
  content::GameCatalog(&error);
  if (error.empty()) content::GameLicences(&error);
  if (!error.empty()) {
    std::cerr << "cornershop simulate: " << error << "\n";
    return 2;
  }
  std::error_code ec;
  fs::path binary = fs::read_symlink("/proc/self/exe", ec);
  if (ec) binary = fs::absolute(argv[0]);
  fs::path out = fs::absolute(outDir);
  fs::create_directories(out, ec);
  if (ec) {
    std::cerr << "cornershop simulate: cannot make " << out << ": " << ec.message() << "\n";
    return 2;
  }
  // A game that ends mid-run closes its pipe; the write that finds it closed must not end us.
  std::signal(SIGPIPE, SIG_IGN);

  std::vector<Task> tasks;
  for (const Policy& p : policies)
    for (uint32_t s : seeds) tasks.push_back({p, s});
  // Two policies with seeds 1-3 give 6 tasks, and at 7 days each a total of 42 for the progress.
  Progress progress(static_cast<int>(tasks.size()) * days);
  std::mutex linesMutex;
  std::vector<json> lines;
  std::vector<std::string> failures;
  std::atomic<size_t> next{0};
  std::ofstream live(out / "days.jsonl");
  auto worker = [&] {
    // next++ hands each index to one worker only, so a thread that finishes a season early simply
    // takes the next.
    for (size_t i; (i = next++) < tasks.size();) {
      const Task& t = tasks[i];
      SeedRunOptions o;
      o.binary = binary;
      std::string policyDir = t.policy.name;
      // markup:5 with seed 3 plays in runs/markup_5/3.
      std::replace(policyDir.begin(), policyDir.end(), ':', '_');
      o.workDir = out / "runs" / policyDir / std::to_string(t.seed);
      if (!startFrom.empty()) o.startFrom = fs::absolute(startFrom);
      o.seed = t.seed;
      o.policy = t.policy;
      o.days = days;
      int played = 0;
      try {
        PlaySeason(o, [&](const json& line) {
          {
            std::lock_guard lock(linesMutex);
            lines.push_back(line);
            // Flushed per day so that finished days can be read while others still run, in the
            // order they end.
            live << line.dump() << "\n" << std::flush;
          }
          ++played;
          progress.DayDone();
        });
      } catch (const RunFailed& e) {
        std::string what =
            "seed " + std::to_string(t.seed) + " (" + t.policy.name + ") failed " +
            (e.day == 0 ? std::string("before its first day") : "on day " + std::to_string(e.day)) +
            ": " + e.what() + " (its game's log and last commands: " + o.workDir.string() + ")";
        {
          std::lock_guard lock(linesMutex);
          // Only this run stops: its finished days stay in lines, and the worker goes on to the
          // next task.
          failures.push_back(what);
        }
        // A 7-day run failing on day 4 has played 3, so 4 days leave the total.
        progress.Skip(days - played);
        progress.Say(what);
      }
    }
  };
  std::vector<std::thread> threads;
  for (int j = 0; j < std::min<int>(jobs, static_cast<int>(tasks.size())); ++j)
    threads.emplace_back(worker);
  // After the joins nothing else touches lines and failures, so the code below reads them without
  // the mutex.
  for (std::thread& t : threads) t.join();
  progress.Finish();
  // Closed before the same path is opened again below, which empties the file for the sorted
  // lines.
  live.close();

  // The same seeds give the same file: the lines in policy, seed and day order.
  std::sort(lines.begin(), lines.end(),
            [](const json& a, const json& b) { return DayKey(a) < DayKey(b); });
  {
    std::ofstream f(out / "days.jsonl");
    for (const json& l : lines) f << l.dump() << "\n";
  }
  std::string table = SummaryTable(lines);
  {
    std::ofstream f(out / "report.svg");
    f << ChartSvg(lines);
  }
  {
    std::ofstream f(out / "report.md");
    f << "# Store seasons: " << days << " days, seeds " << seedText << "\n\n"
      << "Each run starts from " << (startFrom.empty() ? "a fresh save" : "a copy of " + startFrom)
      << " with the guided run skipped (\"tutsDone\" and \"tuts\" stored), played by the scripted "
         "player through the game's own buttons; no rewarded videos are watched.\n\n"
      << table;
    for (const std::string& f2 : failures) f << "\nFailed: " << f2 << "\n";
  }
  std::cout << table << "\nWrote " << (out / "days.jsonl").string() << ", "
            << (out / "report.svg").string() << " and " << (out / "report.md").string() << "\n";
  for (const std::string& f : failures) std::cout << "Failed: " << f << "\n";
  return failures.empty() ? 0 : 1;
}

}  // namespace cs::sim
