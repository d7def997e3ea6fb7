/*
 * Turns a start that failed into a message for the player. ProblemOf narrows the window's failure
 * to a StartProblem, and StartFailureText words it with the cause and, for some problems, a
 * remedy. ReportStartFailure prints that text and, where allowed, repeats it in a box.
 */
#include "app/StartFailure.h"

#include <cctype>
#include <csignal>
#include <iostream>

#include "platform/window/MessageBox.h"

namespace cs {

StartProblem ProblemOf(WindowFailure failure) {
  switch (failure) {
    case WindowFailure::noDisplay:
      return StartProblem::noDisplay;
    case WindowFailure::noOpenGl:
      return StartProblem::noOpenGl;
    case WindowFailure::noFont:
      return StartProblem::noFont;
    // Named instead of left to a default, so a compiler's switch warning can point here when
    // WindowFailure gains a value.
    case WindowFailure::none:
    case WindowFailure::other:
      break;
  }
  return StartProblem::noWindow;
}

std::string StartFailureText(StartProblem problem, const std::string& detail,
                             const std::filesystem::path& contentFolder) {
  switch (problem) {
    case StartProblem::noDisplay:
      return "cannot open the game window: " + detail;
    case StartProblem::noOpenGl:
      return "the graphics driver gives no OpenGL 3.3 (" + detail +
             "); install Mesa's drivers (sudo apt-get install libgl1-mesa-dri), or start the game "
             "with LIBGL_ALWAYS_SOFTWARE=1 to draw in software";
    case StartProblem::noFont:
      return "no font for the game's text: " + detail;
    case StartProblem::badDataFile:
      // The remedy depends on whether a content folder is in use: its files can be corrected or
      // removed, while a built-in copy can only be reinstalled.
      if (!contentFolder.empty())
        return "a data file does not validate: " + detail + "; correct it, or take it out of " +
               contentFolder.string() + " to play with the built-in copy";
      return "a data file built into the game does not validate: " + detail +
             "; the installed game is damaged, reinstall it";
    case StartProblem::noWindow:
      break;
  }
  return "cannot open the game window: " + detail;
}

void ReportStartFailure(StartProblem problem, const std::string& detail, bool mayShowBox,
                        const std::filesystem::path& contentFolder) {
  std::string text = StartFailureText(problem, detail, contentFolder);
  std::cerr << "cornershop: " << text << "\n";
  if (problem == StartProblem::noDisplay) {
    std::cerr << "There is no display to show it on. To run the game without a window:\n"
              << "  cornershop --headless --script FILE    (or --script - to type commands)\n"
              << "or give it a virtual display:\n"
              << "  xvfb-run -a cornershop\n";
    // Returns whatever mayShowBox says, since a box needs a display too.
    return;
  }
  if (!mayShowBox) return;
  // The box waits for the player; a stop request must end it, not be kept for a frame loop that
  // never comes.
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  // Every wording begins with fixed text, so there is a first character to raise. Standard error
  // already had the lower-case form, after the program's name.
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  ShowErrorBox("Corner Shop cannot start", text);
}

}  // namespace cs
