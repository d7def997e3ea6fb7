/*
 * Reads the command line into a LaunchOptions with CLI11 and decides whether the start goes on.
 * ParseLaunchOptions lets the library check the options first, then applies the rules that span
 * several of them: a replay forces a headless run, and a timed screenshot needs a window. The safe
 * area stays raw text there; ParseSafeArea turns such text into four numbers when a caller asks.
 */
#include "app/LaunchOptions.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/BuildInfo.h"

namespace cs {

std::optional<int> ParseLaunchOptions(int argc, char** argv, LaunchOptions& o) {
  std::vector<std::string> screenshotAfter;
  CLI::App cli{"Corner Shop: run a small store, stock its shelves and serve its customers."};
  cli.add_flag("--headless", o.headless, "No window and no sound; fixed 1/60 s frames");
  cli.add_option("--data-dir", o.dataDir, "Where settings and saves live");
  cli.add_option("--seed", o.seed, "Seed for random draws, to make a run repeatable");
  cli.add_option("--script", o.script, "Commands to run, one per line (- for standard input)");
  cli.add_option("--screenshot-after", screenshotAfter,
                 "SECONDS FILE: write the frame as PNG after that long, then quit")
      ->expected(2);
  cli.add_option("--width", o.width, "Window width (a headless run's screen too)")
      ->check(CLI::Range(320, 7680));
  cli.add_option("--height", o.height, "Window height (a headless run's screen too)")
      ->check(CLI::Range(240, 4320));
  cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
  cli.add_option("--safe-area", o.safeArea,
                 "L,T,R,B: pixel insets the HUD keeps clear of, standing in for a notch");
  cli.add_option("--record", o.record,
                 "FILE: record the session (its start, input, frame times and script lines)");
  cli.add_option("--replay", o.replay, "FILE: play a recorded session headless and check it")
      ->excludes("--record")
      ->excludes("--script");
  cli.add_option("--content-dir", o.contentDir,
                 "Read the data files (catalog.json, store.json, ...) from this folder; a file it "
                 "lacks comes from the built-in copy");
  cli.add_flag("--paths", o.paths, "Print where settings, saves, the log and crash reports live");
  cli.set_version_flag("--version",
                       std::string("cornershop ") + kGameVersion + " (commit " + kGameCommit + ")");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and the version arrive as exceptions too; exit prints their text and gives 0, and a
    // non-zero status for a real parse error.
    return cli.exit(e);
  }
  // Set before the screenshot check below, so --replay with --screenshot-after is refused just as
  // --headless is.
  if (!o.replay.empty()) o.headless = true;

  if (!screenshotAfter.empty()) {
    try {
      o.shotAfter = std::stod(screenshotAfter[0]);
    } catch (const std::exception&) {
      std::cerr << "cornershop: --screenshot-after needs SECONDS as a number\n";
      return 2;
    }
    o.shotFile = screenshotAfter[1];
    if (o.headless) {
      std::cerr << "cornershop: --screenshot-after needs the window; leave out --headless\n";
      return 2;
    }
  }
  return std::nullopt;
}

bool ParseSafeArea(const std::string& text, float out[4]) {
  std::stringstream in(text);
  std::string part;
  int n = 0;
  while (std::getline(in, part, ',')) {
    if (n == 4) return false;
    try {
      size_t used = 0;
      out[n] = std::stof(part, &used);
      // Trailing text such as "44px" leaves used at 2 of 4 and is refused. The negated comparison
      // also refuses NaN, which a plain out[n] < 0 would let through.
      if (used != part.size() || !(out[n] >= 0) || out[n] > 10000) return false;
    } catch (const std::exception&) {
      return false;
    }
    ++n;
  }
  // Fewer than four parts is a failure, with out already partly filled: "0,44,0" ends with n at 3.
  return n == 4;
}

}  // namespace cs
