#pragma once
// The automation driver: one JSON command per line in, exactly one JSON answer per line out.
// Every failure is an answer ({"ok":false,"error":"…"}), never a crash; the run goes on.
#include "app/FrameHost.h"
#include "app/ScriptInput.h"
#include "app/Session.h"
#include "engine/Reflect.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sky {

class TextMeasure;

class ScriptDriver {
 public:
  ScriptDriver(Session& session, FrameHost& host);
  ~ScriptDriver();

  // Runs every line of `in`; returns the exit status (0, or 1 when any command failed).
  int Run(std::istream& in, std::ostream& out);
  // The same from a script input, which answers stop signals while it waits for a line.
  int Run(ScriptInput& in, std::ostream& out);
  // One line in, one answer out. Blank lines and lines starting with '#' answer nothing (null).
  Json Execute(const std::string& line);

  bool quitRequested() const { return quit_; }
  bool anyFailed() const { return failed_; }

 private:
  using Handler = std::function<Json(const Json& command)>;
  void Register();
  Json Fail(const std::string& message);

  Json Advance(const Json& c);
  Json Frames(const Json& c);
  Json Get(const Json& c);
  Json Set(const Json& c);
  Json Call(const Json& c);
  Json Press(const Json& c);
  Json SliderCmd(const Json& c);
  Json Stick(const Json& c);
  Json Key(const Json& c);
  Json Place(const Json& c);
  Json State(const Json& c);
  Json Events(const Json& c);
  Json Prefs(const Json& c);
  Json PrefsSet(const Json& c);
  Json Restart(const Json& c);
  Json Network(const Json& c);
  Json ClockCmd(const Json& c);
  Json Ads(const Json& c);
  Json AdFinish(const Json& c);
  Json Screenshot(const Json& c);
  Json Quit(const Json& c);
  // The player's means (ScreenCommands.cpp): what the screen shows, and fingers on it.
  Json ScreenCmd(const Json& c);
  Json Tap(const Json& c);
  Json Drag(const Json& c);
  Json Release(const Json& c);
  // A point of a command, in screen pixels from the top-left; empty on success.
  std::string ScreenPoint(const Json& c, const char* name, Vec2& out);

  // Runs up to n frames, fewer when the run is asked to stop; answers how many ran.
  long long RunFrames(long long n);
  Json FramesAnswer(long long asked, long long ran);

  Session& session_;
  FrameHost& host_;
  std::map<std::string, Handler> handlers_;
  bool quit_ = false;
  bool failed_ = false;
  std::unique_ptr<TextMeasure> textMeasure_;  // made on the first `screen`
  std::vector<int> heldFingers_;              // fingers a `drag` with `hold` left down
  int nextFinger_ = 1;
};

}  // namespace sky
