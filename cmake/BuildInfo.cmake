# Writes the game's version and the commit it is built from into one C++ source, run at every
# build so that a new commit shows in `cornershop --version` without configuring again. The file
# is only replaced when its text changes, so an unchanged tree rebuilds nothing.
# In: OUT (the .cpp to write), SOURCE_DIR, VERSION.
set(commit "unknown")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
    OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND head)
    set(commit ${head})
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} diff --quiet HEAD --
      RESULT_VARIABLE changed ERROR_QUIET)
    if(changed)
      string(APPEND commit " with local changes")
    endif()
  endif()
endif()
file(WRITE ${OUT}.tmp
"// Generated at build time by cmake/BuildInfo.cmake.
#include \"app/BuildInfo.h\"

namespace cs {
const char* const kGameVersion = \"${VERSION}\";
const char* const kGameCommit = \"${commit}\";
}  // namespace cs
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
