#pragma once
// Where the player is: this game asks no service, so the record stays empty. Enabling the
// component starts a task that waits one frame and ends.
#include <string>
#include <string_view>

#include "platform/runtime/Task.h"
#include "platform/scene/GameObject.h"

namespace cs {

class GeoLocation : public Component {
 public:
  enum class MyContinentName {
    Asia,
    Africa,
    Europe,
    Oceania,
    Antarctica,
    SouthAmerica,
    NorthAmerica
  };
  struct IpApiData {
    std::string city, country_name, continent_code;
    // The record from its JSON text; empty fields for text that is not a JSON object.
    static IpApiData CreateFromJSON(std::string_view json);
  };

  IpApiData data;

  void OnEnable() override;

 private:
  Task WaitAFrame();
};

}  // namespace cs
