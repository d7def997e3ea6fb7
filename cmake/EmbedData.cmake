# Turns the data files of content/data into one C++ source, so the game binary carries its own
# catalog and store layout and never depends on where it is started from.
# In: OUT (the .cpp to write), FILES (list of data files).
string(REPLACE "|" ";" FILES "${FILES}")
set(body "")
foreach(f ${FILES})
  get_filename_component(name ${f} NAME)
  file(READ ${f} content)
  string(APPEND body "    {\"${name}\", R\"cs_data(${content})cs_data\"},\n")
endforeach()
file(WRITE ${OUT}.tmp
"// Generated from content/data at build time; edit the data files, not this.
#include \"content/EmbeddedData.h\"

#include <map>

namespace cs::content {

namespace {
const std::map<std::string_view, std::string_view>& Files() {
  static const std::map<std::string_view, std::string_view> files = {
${body}  };
  return files;
}
}  // namespace

std::optional<std::string_view> EmbeddedDataFile(std::string_view name) {
  auto it = Files().find(name);
  if (it == Files().end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> EmbeddedDataNames() {
  std::vector<std::string> out;
  for (auto& [name, text] : Files()) out.emplace_back(name);
  return out;
}

}  // namespace cs::content
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
