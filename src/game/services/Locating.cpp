/*
 * Asks a web service once for the player's country, sorts the name into tiers 1 to 4 and logs it
 * to analytics. Start checks the stored flag and schedules Lookup, a coroutine that waits, builds
 * the address and sends the request; the reply comes back through OnAnswer. Only a network error
 * leads to another request in the same run, and the retry count is static, so it carries over from
 * scene to scene. The stored flag is set at the very end of a good answer, so any earlier exit
 * leaves the question open for a later Start.
 */
#include "game/services/Locating.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/economy/StoredKeys.h"
#include "platform/Analytics.h"
#include "platform/HttpClient.h"
#include "platform/KeyValueStore.h"
#include "platform/PlatformSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace sky {

// On false, out is untouched and error holds the reason. An object without the member counts as
// success with an empty name, so {} returns true while {"country": null} returns false, because
// null is not a string. tierNum is left for the caller to fill in.
bool Country::Parse(std::string_view body, Country& out, std::string& error) {
  // With exceptions switched off, malformed text yields a discarded value instead of a throw, so
  // it has to be tested before any other use.
  nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded()) {
    error = "the answer is not JSON";
    return false;
  }
  if (!j.is_object()) {
    error = "the answer is not a JSON object";
    return false;
  }
  auto it = j.find("country");
  if (it == j.end()) {
    out.country.clear();
    return true;  // no country: nothing to record
  }
  if (!it->is_string()) {
    error = "\"country\" is not a text";
    return false;
  }
  out.country = it->get<std::string>();
  return true;
}

namespace {

// The countries of the first revenue tier.
std::set<std::string> TierOneCountries() {
  // These names are compared exactly with the service's answer, so spelling, capitals and spaces
  // must match what it sends.
  return {"Australia", "Austria", "Belgium",     "Canada",         "Denmark",      "Finland",     "France",
          "Germany",   "Ireland", "Italy",       "Luxembourg",     "Netherlands",  "New Zealand", "Norway",
          "Spain",     "Sweden",  "Switzerland", "United Kingdom", "United States"};
}

// The second tier.
std::set<std::string> TierTwoCountries() {
  return {"Andorra",
          "Argentina",
          "Bahamas",
          "Belarus",
          "Bolivia",
          "Bosnia and Herzegovina",
          "Brazil",
          "Brunei",
          "Bulgaria",
          "Chile",
          "China",
          "Colombia",
          "Costa Rica",
          "Croatia",
          "Cyprus",
          "Czech Republic",
          "Dominican Republic",
          "Ecuador",
          "Egypt",
          "Estonia",
          "Fiji",
          "Greece",
          "Guyana",
          "Hong Kong",
          "Hungary",
          "Iceland",
          "Indonesia",
          "Israel",
          "Japan",
          "Kazakhstan",
          "Latvia",
          "Lithuania",
          "Macao",
          "Malaysia",
          "Malta",
          "Mexico",
          "Montenegro",
          "Morocco",
          "Nepal",
          "Oman",
          "Panama",
          "Paraguay",
          "Peru",
          "Philippines",
          "Poland",
          "Portugal",
          "Puerto Rico",
          "Qatar",
          "South Korea",
          "Romania",
          "Russia",
          "Saudi Arabia",
          "Serbia",
          "Singapore",
          "Slovakia",
          "Slovenia",
          "South Africa",
          "Thailand",
          "Turkey",
          "Ukraine",
          "United Arab Emirates",
          "Uruguay",
          "Vanuatu"};
}

// The third tier; every other country is the fourth.
std::set<std::string> TierThreeCountries() {
  return {"Albania",    "Algeria",
          "Angola",     "Armenia",
          "Azerbaijan", "Bahrain",
          "Bangladesh", "Barbados",
          "Belize",     "Benin",
          "Botswana",   "Burkina Faso",
          "Burundi",    "Cambodia",
          "Cameroon",   "Cape Verde",
          "Chad",       "Comoros",
          "Congo",      "El Salvador",
          "Ethiopia",   "Gabon",
          "Georgia",    "Guatemala",
          "Guinea",     "Haiti",
          "Honduras",   "India",
          "Iraq",       "Jamaica",
          "Jordan",     "Kenya",
          "Kuwait",     "Kyrgyzstan",
          "Laos",       "Lebanon",
          "Lesotho",    "Macedonia",
          "Madagascar", "Mali",
          "Mauritania", "Mauritius",
          "Moldova",    "Mongolia",
          "Mozambique", "Namibia",
          "Nicaragua",  "Niger",
          "Nigeria",    "Pakistan",
          "Senegal",    "Sri Lanka",
          "Suriname",   "Swaziland",
          "Tajikistan", "Tanzania",
          "Togo",       "Trinidad and Tobago",
          "Tunisia",    "Turkmenistan",
          "Uganda",     "Uzbekistan",
          "Vietnam",    "Zambia"};
}

}  // namespace

Locating::Locating() : tier1(TierOneCountries()), tier2(TierTwoCountries()), tier3(TierThreeCountries()) {}

// The lists are tried in order, so a name entered in two of them takes the lower tier number. A
// name in none, such as "france" in lower case, gives 4.
int Locating::TierOf(const std::string& name) const {
  if (tier1.count(name)) return 1;
  if (tier2.count(name)) return 2;
  if (tier3.count(name)) return 3;
  return 4;
}

void Locating::Start() {
  KeyValueStore* store = scene().services().Get<KeyValueStore>();
  // Without a store there is no flag to read, and the lookup runs at each Start.
  if (store && StoredKeys::FirstTimeCountryGet.IsSet(*store)) return;
  GetCountryData();
}

void Locating::GetCountryData() { scene().scheduler().Start(this, Lookup(kFirstWaitSeconds)); }

Co Locating::Lookup(double wait) {
  // The services are fetched after the wait, so the code below sees them as they are when the
  // request is about to go out.
  co_await WaitSeconds(wait);
  PlatformSettings* settings = scene().services().Get<PlatformSettings>();
  HttpClient* http = scene().services().Get<HttpClient>();
  if (!settings || settings->countryLookupUrl.empty() || !http) {
    Log::Info("Country lookup: no service address is set; skipped");
    co_return;
  }
  // kPath starts with its own slash, so trailing ones are stripped from the base; a base ending in
  // two slashes still gets just one before "json".
  std::string base = settings->countryLookupUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  ++lookups;
  // The answer can arrive after this component is gone, so the callback holds a Ref and checks it
  // instead of capturing this.
  Ref<Locating> self(this);
  http->Get(base + kPath, [self](const HttpResponse& r) {
    if (Locating* l = self.Get()) l->OnAnswer(r.status, r.body, r.error);
  });
}

void Locating::OnAnswer(int status, const std::string& body, const std::string& error) {
  (void)status;
  if (!error.empty()) {
    Log::Warning("DD--Error : {}", error);
    // Errors at count 0 and 1 each start one more lookup; the third finds count at 2 and gives up.
    // That makes at most three requests from a fresh run.
    if (count <= kMaxRetries - 1) {
      ++count;
      // Lookup does all the waiting itself, so the retry goes out 1.2 + 1.0 = 2.2 seconds after
      // the error.
      scene().scheduler().Start(this, Lookup(kRetryWaitSeconds + kFirstWaitSeconds));
    }
    return;
  }
  Country answer;
  std::string why;
  if (!Country::Parse(body, answer, why)) {
    Log::Warning("Country lookup: {}; tried again at the next start", why);
    return;
  }
  // An empty name leaves the flag unset and lastAnswer as it was.
  if (answer.country.empty()) return;
  // The tier is found from the name with its spaces, as the lists hold it. "United States" gives
  // tier 1, then _country becomes "UnitedStates" and the events are "B_C_T1" and
  // "B_C_T1_UnitedStates"; stripping the spaces first would put it in tier 4.
  answer.tierNum = TierOf(answer.country);
  lastAnswer = answer;
  _country = answer.country;
  _country.erase(std::remove(_country.begin(), _country.end(), ' '), _country.end());
  if (Analytics* a = scene().services().Get<Analytics>()) {
    const std::string tier = "B_C_T" + std::to_string(answer.tierNum);
    a->LogEvent(tier);
    a->LogEvent(tier + "_" + _country);
  }
  if (KeyValueStore* store = scene().services().Get<KeyValueStore>()) StoredKeys::FirstTimeCountryGet.Set(*store, true);
}

void Locating::Reflect(Reflector<Locating>& r) {
  r.Field("_country", &Locating::_country);
  // count is static, so it has no member pointer to pass to Field and goes through a getter and
  // setter.
  r.Property<int>(
      "count", [](Locating&) { return count; }, [](Locating&, const int& v) { count = v; });
  r.Field("lastAnswer", &Locating::lastAnswer);
  r.Field("lookups", &Locating::lookups);
  r.Op("GetCountryData", &Locating::GetCountryData);
  r.Op("TierOf", &Locating::TierOf);
}

}  // namespace sky
