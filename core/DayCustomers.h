#pragma once
// What the day's shoppers did, as the customers count it: how many paid at the desk and which
// products they left on the shelf, and why. The customers answer; the day's end takes the counts
// when it shows its summary, and counting starts again for the next day, so a shopper who pays
// while the summary is open counts for the new day. Without customers nobody was served and
// nothing was refused.
#include <vector>

#include "core/Refusals.h"
#include "platform/scene/Component.h"

namespace cs {

class DayCustomers : public Component {
 public:
  struct Counts {
    int served = 0;
    std::vector<RefusalCount> refusals;
  };

  // The counts since the last take; the next take starts from nothing.
  virtual Counts TakeDayCounts() = 0;
};

}  // namespace cs
