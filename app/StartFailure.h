#pragma once
// What a start that cannot go on tells the player: one line on standard error with the cause and
// the fix, and the same in a message box where the desktop can show one.
#include <filesystem>
#include <string>

#include "platform/window/Window.h"

namespace cs {

enum class StartProblem { noDisplay, noOpenGl, noFont, badDataFile, noWindow };

// The problem behind a window that would not open.
StartProblem ProblemOf(WindowFailure failure);

// The line for standard error, without the program's name. `detail` is what failed, as the
// part that failed said it; `contentFolder` is the --content-dir folder, if any.
std::string StartFailureText(StartProblem problem, const std::string& detail,
                             const std::filesystem::path& contentFolder = {});

// Prints the line (for no display, the ways to run without one too) and, when `mayShowBox`,
// shows it in a message box and waits for the player to close it.
void ReportStartFailure(StartProblem problem, const std::string& detail, bool mayShowBox,
                        const std::filesystem::path& contentFolder = {});

}  // namespace cs
