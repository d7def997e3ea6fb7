// Fuzzes the reader of the shoppers' unpaid products kept beside the levels ("heldStock").
#include "FuzzRoundTrip.h"
#include "core/WorldFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return CheckReader(data, size, cs::ReadHeldStock, cs::WriteHeldStock);
}
