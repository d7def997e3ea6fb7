#pragma once
// Reads the current GL back buffer and writes it as a PNG (rows turned top-down, as image files
// expect).
#include <filesystem>
#include <string>

namespace cs {

bool WriteFramebufferPng(int width, int height, const std::filesystem::path& file,
                         std::string* error);

}  // namespace cs
