#pragma once
// The platform's idea of "now" in UTC. Game logic reads time only through this service so
// tests and the automation driver can set it and move it on.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace sky {

using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual UtcTime NowUtc() const = 0;
  // Jumps to a given instant (automation `clock`, tests).
  virtual void Set(UtcTime now) = 0;
  // Moves the clock on by a number of seconds (automation `advance`, tests).
  virtual void Advance(double seconds) = 0;
  // Called once per frame with the real frame step; clocks that run on frames move on here.
  virtual void Update(float realDt) { (void)realDt; }
};

// Follows the computer's clock; Set and Advance shift it by a fixed offset from then on.
class WallClock final : public Clock {
 public:
  UtcTime NowUtc() const override;
  void Set(UtcTime now) override;
  void Advance(double seconds) override;

 private:
  std::chrono::milliseconds offset_{0};
};

// Moves only when told: by Set, Advance, and by the frame steps given to Update. Headless runs
// use it so that a script gives the same times on every run; tests use it as the double.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(UtcTime start = UtcTime{}) : now_(start) {}
  UtcTime NowUtc() const override { return now_; }
  void Set(UtcTime now) override;
  void Advance(double seconds) override;
  void Update(float realDt) override { Advance(realDt); }

 private:
  UtcTime now_;
  double fraction_ = 0;  // sub-millisecond remainder, so many small steps add up exactly
};

// The clock a reader falls back on when no clock service is registered (a scene assembled
// without the platform services): the computer's clock, one for the whole process.
const Clock& DefaultClock();

// Culture-independent round-trip text: "2024-05-01T08:00:00.000Z".
std::string FormatUtcIso8601(UtcTime time);
// Reads ISO 8601 date-times: "YYYY-MM-DDTHH:MM:SS" with optional fraction and a zone of "Z" or
// "+HH:MM"/"-HH:MM" (no zone counts as UTC). Nothing for any other text.
std::optional<UtcTime> ParseUtcIso8601(std::string_view text);

}  // namespace sky
