/*
 * Plays a whole script through the game binary in one go and gathers its exit code, replies and
 * error text. RunGameScript passes the script as a file and reads standard output to its end;
 * PlayLabelled strips labels, runs the rest through it, and pairs replies with labels by position.
 */
#include "GameProcess.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace cs::test {

GameRun RunGameScript(const std::filesystem::path& dataDir, const std::string& script,
                      const std::vector<std::string>& extraArgs) {
  std::filesystem::create_directories(dataDir);
  auto scriptFile = dataDir / "test-script.txt";
  auto errFile = dataDir / "test-stderr.txt";
  std::ofstream(scriptFile) << script;
  std::string cmd = std::string("'") + CS_GAME_BINARY + "' --headless --seed 7 --data-dir '" +
                    dataDir.string() + "' --script '" + scriptFile.string() + "'";
  for (auto& a : extraArgs) cmd += " '" + a + "'";
  cmd += " 2>'" + errFile.string() + "'";
  GameRun run;
  // The shell sends stderr to its own file, so this pipe carries standard output alone. If popen
  // fails, the run keeps exit code -1 and no replies.
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return run;
  char buf[65536];
  std::string out;
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int status = pclose(p);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(out);
  // Parsing without exceptions turns a malformed line into a discarded value, which keeps later
  // replies at their own index.
  for (std::string line; std::getline(lines, line);)
    run.replies.push_back(nlohmann::json::parse(line, nullptr, false));
  std::ifstream err(errFile);
  run.stderrText.assign(std::istreambuf_iterator<char>(err), {});
  return run;
}

std::map<std::string, nlohmann::json> PlayLabelled(const std::filesystem::path& dataDir,
                                                   const std::string& script) {
  std::string plain;
  std::vector<std::string> labels;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) {
    auto arrow = line.find("=>");
    // Unlabelled lines store an empty label to hold their place. "checkout => desk" sends
    // "checkout " and files its reply under "desk".
    labels.push_back(arrow == std::string::npos ? "" : line.substr(arrow + 3));
    plain += line.substr(0, arrow) + "\n";
  }
  GameRun run = RunGameScript(dataDir, plain);
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.replies.size(), labels.size()) << run.stderrText;
  std::map<std::string, nlohmann::json> out;
  for (size_t i = 0; i < labels.size() && i < run.replies.size(); ++i) {
    EXPECT_EQ(run.replies[i]["ok"], true) << "line " << i + 1 << ": " << run.replies[i].dump();
    if (!labels[i].empty()) out[labels[i]] = run.replies[i].value("value", run.replies[i]);
  }
  return out;
}

}  // namespace cs::test
