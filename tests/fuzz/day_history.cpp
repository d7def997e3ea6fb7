// Fuzzes the reader of the history of finished days ("dayhistory.json").
#include "FuzzRoundTrip.h"
#include "core/DayHistoryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return CheckReader(data, size, cs::ReadDayHistory, cs::WriteDayHistory);
}
