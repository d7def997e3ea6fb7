/*
 * Reads three text fields from a JSON record; enabling the component only runs a task that waits a
 * frame.
 */
#include "services/GeoLocation.h"

#include "platform/storage/Json.h"

namespace cs {

void GeoLocation::OnEnable() {
  StartCoroutine(WaitAFrame());
}

Task GeoLocation::WaitAFrame() {
  co_await NextFrame();
}

GeoLocation::IpApiData GeoLocation::IpApiData::CreateFromJSON(std::string_view json) {
  IpApiData out;
  std::optional<nlohmann::json> parsed = ParseJson(json);
  if (!parsed || !parsed->is_object()) return out;
  // A missing key or a value that is not text leaves its field empty: {"city": 5} gives an empty
  // city.
  auto field = [&](const char* key, std::string& into) {
    if (auto it = parsed->find(key); it != parsed->end() && it->is_string())
      into = it->get<std::string>();
  };
  field("city", out.city);
  field("country_name", out.country_name);
  field("continent_code", out.continent_code);
  return out;
}

}  // namespace cs
