// Fuzzes the reader of the saved clock ("playerFile.json").
#include "FuzzRoundTrip.h"
#include "core/WorldFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return CheckReader(data, size, cs::ReadPlayerData, cs::WritePlayerData);
}
