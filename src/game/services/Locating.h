#pragma once
// Finds the player's country once per installation through an IP-geolocation service, sorts
// it into one of four market tiers and reports it to analytics. The service's base address
// is a platform setting; without one there is no lookup and nothing is recorded.
#include "engine/Component.h"
#include "engine/Scheduler.h"

#include <set>
#include <string>
#include <string_view>

namespace sky {

// The service's answer (only `country` is read) and the tier the game gives it.
struct Country {
  SKY_RECORD(Country)
  std::string country;
  int tierNum = 0;

  static void Reflect(Reflector<Country>& r) {
    r.Field("country", &Country::country);
    r.Field("tierNum", &Country::tierNum);
  }
  // Reads {"country": "..."}; false (with the reason) for anything else.
  static bool Parse(std::string_view body, Country& out, std::string& error);
};

class Locating : public Component {
  SKY_COMPONENT(Locating)

  static constexpr const char* kPath = "/json/?fields=country";
  static constexpr double kFirstWaitSeconds = 1.0;
  static constexpr double kRetryWaitSeconds = 1.2;
  static constexpr int kMaxRetries = 2;

  std::set<std::string> tier1, tier2, tier3;
  std::string _country;
  static inline int count = 0;  // retries after network errors, over the whole run
  Country lastAnswer;
  int lookups = 0;  // requests sent in this scene

  Locating();

  void Start() override;
  // Starts a lookup whatever the stored flag says.
  void GetCountryData();
  // 1 to 4 for a country name (exact, case-sensitive).
  int TierOf(const std::string& name) const;

  static void Reflect(Reflector<Locating>& r);

 private:
  Co Lookup(double wait);
  void OnAnswer(int status, const std::string& body, const std::string& error);
};

}  // namespace sky
