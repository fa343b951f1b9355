// A run is a function of its seed and its script: the flight-test scene flown for 600 frames
// twice gives the same hash of every transform and every stored key; where randomness matters
// (the coins' flight times), another seed gives another hash. The release and the sanitizer
// builds agree too: each leaves its hash beside its binary and compares with the other's
// (./test.sh runs the release suites first, so the asan run makes the comparison).
#include "app/HeadlessHost.h"
#include "app/Session.h"
#include "app/automation/ScriptDriver.h"
#include "engine/Scene.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sky {
namespace {

struct Fnv {
  uint64_t h = 1469598103934665603ULL;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
  }
  void Float(float f) { Bytes(&f, sizeof f); }
  void Text(const std::string& s) { Bytes(s.data(), s.size() + 1); }
};

void HashTree(const Transform& t, Fnv& fnv) {
  fnv.Text(t.gameObject().name);
  const Vec3 p = t.position();
  const Quat q = t.rotation();
  for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) fnv.Float(f);
  for (const Transform* c : t.children()) HashTree(*c, fnv);
}

// Every row of the store, in key order, after the run has quit (and so saved).
void HashStore(const std::filesystem::path& file, Fnv& fnv) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, quote(value) FROM prefs ORDER BY key;", -1, &q, nullptr),
            SQLITE_OK);
  while (sqlite3_step(q) == SQLITE_ROW) {
    for (int c : {0, 2}) fnv.Text(reinterpret_cast<const char*>(sqlite3_column_text(q, c)));
    const int kind = sqlite3_column_int(q, 1);
    fnv.Bytes(&kind, sizeof kind);
  }
  sqlite3_finalize(q);
  sqlite3_close(db);
}

uint64_t RunAndHash(const std::string& sceneName, uint64_t seed, const std::vector<std::string>& script) {
  test::TempDir dir;
  AppOptions o;
  o.headless = true;
  o.dataDir = dir.str();
  o.sceneName = sceneName;
  o.seed = seed;
  Fnv fnv;
  {
    Session session(o);
    std::string error;
    EXPECT_TRUE(session.Start(error)) << error;
    if (!session.running()) return 0;
    HeadlessHost host(session, 1.0f / 60);
    ScriptDriver driver(session, host);
    for (const std::string& line : script) {
      const Json answer = driver.Execute(line);
      EXPECT_TRUE(answer["ok"].get<bool>()) << line << " -> " << answer.dump();
    }
    EXPECT_EQ(session.scene().time().frameCount, 600);
    for (const Transform* root : session.scene().roots()) HashTree(*root, fnv);
    session.Shutdown();
  }
  HashStore(dir.path() / "prefs.sqlite", fnv);
  return fnv.h;
}

const std::vector<std::string> kFlight = {
    R"({"cmd":"clock","utc":"2026-01-01T08:00:00.000Z"})",
    R"({"cmd":"prefs_set","key":"TutorialCompleted","int":1})",
    R"({"cmd":"slider","target":"SimpleAirPlaneController.throttleSlider","value":1})",
    R"({"cmd":"frames","n":240})",
    R"({"cmd":"stick","x":0.4,"y":-0.6})",
    R"({"cmd":"frames","n":180})",
    R"({"cmd":"stick","x":-0.2,"y":0.3})",
    R"({"cmd":"frames","n":180})",
};

// Coins fly for a random time each: half-way through, the seed shows in where they are.
const std::vector<std::string> kCoins = {
    R"({"cmd":"clock","utc":"2026-01-01T08:00:00.000Z"})",
    R"({"cmd":"frames","n":560})",
    R"({"cmd":"call","target":"CurrencyManager.AddCash","args":[25]})",
    R"({"cmd":"frames","n":40})",
};

TEST(Determinism, SameSeedAndScriptGiveTheSameRun) {
  const uint64_t first = RunAndHash("flight-test", 1, kFlight);
  const uint64_t second = RunAndHash("flight-test", 1, kFlight);
  EXPECT_EQ(first, second);

  // The builds agree: this one's hash is left beside its binary for the other to compare.
  const char* bin = std::getenv("SKYHOP_BIN");
  if (!bin) return;
  const std::filesystem::path mine = std::filesystem::path(bin) / "flight-test.hash";
  std::ofstream(mine) << first << '\n';
  const std::filesystem::path buildRoot = std::filesystem::path(bin).parent_path();
  for (const char* other : {"release", "asan"}) {
    const std::filesystem::path theirs = buildRoot / other / "flight-test.hash";
    if (theirs == mine || !std::filesystem::exists(theirs)) continue;
    // Only a hash the other build's current test binary wrote counts (not one left from older code).
    std::error_code ec;
    const auto binary = std::filesystem::last_write_time(buildRoot / other / "tests" / "app_tests", ec);
    if (ec || std::filesystem::last_write_time(theirs, ec) < binary) continue;
    uint64_t hash = 0;
    std::ifstream(theirs) >> hash;
    EXPECT_EQ(hash, first) << "the " << other << " build flew the same script differently";
  }
}

TEST(Determinism, AnotherSeedChangesWhatIsRandom) {
  const uint64_t one = RunAndHash("islands", 1, kCoins);
  EXPECT_EQ(one, RunAndHash("islands", 1, kCoins));
  EXPECT_NE(one, RunAndHash("islands", 2, kCoins));
}

}  // namespace
}  // namespace sky
