#pragma once

namespace cs::content {

// Gives every product template its shelf model; call before any product is made.
void InstallProductLooks();

}  // namespace cs::content
