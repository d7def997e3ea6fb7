#pragma once
// `cornershop simulate`: whole seasons played headless by a scripted player, seeds side by side in
// their own game processes, and the report of what they earned.
namespace cs::sim {

// argv[0] is "simulate"; the exit code: 0 when every run finished, 1 when one failed, 2 for bad
// options.
int RunSimulate(int argc, char** argv);

}  // namespace cs::sim
