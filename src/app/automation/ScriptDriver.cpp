/*
 * Runs a script of commands against a game session: each line holds one JSON object, and each
 * command is answered with one line of JSON. Run reads lines and writes answers, Execute checks a
 * line and picks its handler from `handlers_`, and the handlers check their arguments before they
 * act on the scene, its services or the host. The command loop runs no frames itself; handlers
 * that need time to pass go through RunFrames and FramesAnswer. Failures go through Fail, which
 * also sets `failed_`, and that flag decides the value Run returns.
 */
#include "app/automation/ScriptDriver.h"

#include "app/StopSignal.h"
#include "app/automation/TargetPath.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiHitTest.h"
#include "platform/AdNetwork.h"
#include "platform/Analytics.h"
#include "platform/Clock.h"
#include "platform/DataFile.h"
#include "platform/KeyValueStore.h"
#include "platform/PlatformSettings.h"
#include "platform/Reachability.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>

namespace sky {
namespace {

// A value from a command, for an error message: short, ASCII, and never a deep walk (a line
// may nest lists a hundred thousand deep; writing that out would exhaust the stack).
std::string Shown(const Json& v) {
  // Gets itself as `self` because a lambda cannot name itself. The depth is tested before going
  // further down, so the check stays shallow however deep the value is.
  auto shallow = [](const Json& j, int depth, const auto& self) -> bool {
    if (!j.is_structured()) return true;
    if (depth > 8 || j.size() > 64) return false;
    for (const Json& e : j)
      if (!self(e, depth + 1, self)) return false;
    return true;
  };
  if (!shallow(v, 0, shallow))
    return v.is_array() ? "a large or deeply nested list" : "a large or deeply nested object";
  // Written with every non-ASCII character escaped, so the cut cannot split a UTF-8 character. 117
  // characters and the three dots make 120.
  std::string text = v.dump(-1, ' ', true);
  if (text.size() > 120) text = text.substr(0, 117) + "...";
  return text;
}

// The start of a line that is not JSON, for an error message: bytes that are not UTF-8 (or a
// character cut at the end) become U+FFFD, so the answer itself stays valid JSON.
std::string Snippet(std::string_view s, size_t n) {
  // Writing the text out replaces the bad bytes, and reading it back removes the quotes and
  // escapes again, which leaves plain valid text. `n` counts bytes, not characters.
  const std::string quoted = Json(std::string(s.substr(0, n))).dump(-1, ' ', false, Json::error_handler_t::replace);
  return Json::parse(quoted).get<std::string>();
}

// How deep lists and objects nest in a line, counted outside strings. The JSON library copies
// and writes values by recursion, so a line nested without limit could exhaust the stack.
size_t NestingDepth(std::string_view line) { return JsonNestingDepth(line, kMaxJsonNesting); }
constexpr size_t kMaxNesting = kMaxJsonNesting;
// The most frames one `advance` or `frames` command may ask for.
constexpr long long kMaxFrames = 10'000'000;

// Reads a required argument of a given JSON kind; an empty string on success.
std::string Need(const Json& c, const char* name, Json::value_t kind, const char* kindName) {
  if (!c.contains(name)) return std::string("missing argument \"") + name + "\"";
  const Json& v = c[name];
  // number_float stands for any number, so 5 passes as well as 5.0. number_integer takes signed
  // and unsigned whole numbers but not 5.0. Other kinds must match exactly. Comparing types alone
  // would refuse 5 where a number is wanted, as the parser stores it as unsigned.
  const bool ok = kind == Json::value_t::number_float     ? v.is_number()
                  : kind == Json::value_t::number_integer ? v.is_number_integer()
                                                          : v.type() == kind;
  if (!ok) return std::string("argument \"") + name + "\" must be " + kindName + ", got " + Shown(v);
  return {};
}

Json Ok() { return Json{{"ok", true}}; }
Json OkValue(Json v) { return Json{{"ok", true}, {"value", std::move(v)}}; }

}  // namespace

ScriptDriver::ScriptDriver(Session& session, FrameHost& host) : session_(session), host_(host) { Register(); }

void ScriptDriver::Register() {
  // The stored handlers hold `this`, so a copied or moved driver would still call into the old
  // object.
  auto bind = [this](const char* name, Json (ScriptDriver::*fn)(const Json&)) {
    handlers_[name] = [this, fn](const Json& c) { return (this->*fn)(c); };
  };
  bind("advance", &ScriptDriver::Advance);
  bind("frames", &ScriptDriver::Frames);
  bind("get", &ScriptDriver::Get);
  bind("set", &ScriptDriver::Set);
  bind("call", &ScriptDriver::Call);
  bind("press", &ScriptDriver::Press);
  bind("slider", &ScriptDriver::SliderCmd);
  bind("stick", &ScriptDriver::Stick);
  bind("key", &ScriptDriver::Key);
  bind("place", &ScriptDriver::Place);
  bind("state", &ScriptDriver::State);
  bind("events", &ScriptDriver::Events);
  bind("prefs", &ScriptDriver::Prefs);
  bind("prefs_set", &ScriptDriver::PrefsSet);
  bind("restart", &ScriptDriver::Restart);
  bind("network", &ScriptDriver::Network);
  bind("clock", &ScriptDriver::ClockCmd);
  bind("ads", &ScriptDriver::Ads);
  bind("ad_finish", &ScriptDriver::AdFinish);
  bind("screenshot", &ScriptDriver::Screenshot);
  bind("quit", &ScriptDriver::Quit);
  bind("screen", &ScriptDriver::ScreenCmd);
  bind("tap", &ScriptDriver::Tap);
  bind("drag", &ScriptDriver::Drag);
  bind("release", &ScriptDriver::Release);
}

// Builds the failure answer and marks the whole run as failed. Later commands that succeed do not
// clear the mark, so a handler must not call this for something it then recovers from.
Json ScriptDriver::Fail(const std::string& message) {
  failed_ = true;
  // A message quotes what it complains about (a target, a name); a megabyte target must not
  // come back whole.
  return Json{{"ok", false}, {"error", message.size() > 400 ? TextExcerpt(message, 400) : message}};
}

int ScriptDriver::Run(std::istream& in, std::ostream& out) {
  ScriptInput input(in);
  return Run(input, out);
}

// Ends on the quit command, a quit request at the host, a stop signal or the end of the input.
// Returns 1 if any command failed, otherwise 0; being stopped by a signal between commands is not
// a failure in itself.
int ScriptDriver::Run(ScriptInput& in, std::ostream& out) {
  std::string line;
  while (!quit_ && !host_.QuitRequested() && !StopSignal()) {
    const ScriptInput::Read got = in.Next(line);
    if (got == ScriptInput::Read::End || got == ScriptInput::Read::Stopped) break;
    // A line that is too long is answered like any other failed command, and the loop goes on with
    // the next one.
    Json answer = got == ScriptInput::Read::TooLong
                      ? Fail("a command line may be at most " + std::to_string(ScriptInput::kMaxLineBytes) +
                             " bytes; this one is longer and is skipped")
                      : Execute(line);
    // Blank lines and # comments produce null and get no output line, so answers pair up with
    // commands and not with input lines.
    if (answer.is_null()) continue;
    // "ok" leads every answer, so a person scanning the output sees the verdict first.
    nlohmann::ordered_json ordered;
    ordered["ok"] = answer.value("ok", false);
    // "ok" is already in place and keeps its position; the other keys follow in the order the
    // answer holds them.
    for (auto& [key, value] : answer.items())
      if (key != "ok") ordered[key] = value;
    // With the default error handler, a string that is not valid UTF-8 would make dump throw and
    // end the run.
    out << ordered.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    // Flushed after each answer, so a program driving the game through a pipe can wait for one
    // answer before it sends the next command.
    out.flush();
  }
  return failed_ ? 1 : 0;
}

// Takes one line to its answer. The raw text is checked first, for NUL bytes and nesting, because
// parsing and copying must not see a line that fails there. Null means there was nothing to run.
Json ScriptDriver::Execute(const std::string& line) {
  // Counting \r as blank makes an empty line with Windows line ends still read as empty.
  const size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos || line[first] == '#') return nullptr;
  // A NUL cuts a line short for anything reading it as C text; nothing after it may be taken
  // for part of a command, so the whole line is refused.
  if (const size_t nul = line.find('\0'); nul != std::string::npos)
    return Fail("a command line may not hold a NUL byte (one is at byte " + std::to_string(nul + 1) + ")");
  if (NestingDepth(line) > kMaxNesting)
    return Fail("a command may nest lists and objects at most " + std::to_string(kMaxNesting) + " deep");
  // With exceptions turned off, a syntax error comes back as a discarded value, tested on the next
  // line.
  Json command = Json::parse(line, nullptr, false);
  if (command.is_discarded()) return Fail("not a JSON object: " + Snippet(std::string_view(line).substr(first), 80));
  if (!command.is_object()) return Fail("a command must be a JSON object, got " + Shown(command));
  if (!command.contains("cmd") || !command["cmd"].is_string()) return Fail("missing \"cmd\" (the command's name)");
  const std::string name = command["cmd"].get<std::string>();
  auto it = handlers_.find(name);
  if (it == handlers_.end()) return Fail("unknown command \"" + name + "\"");
  // Handlers reach for the scene without asking whether there is one, so they are kept out here
  // while the session is down. `restart` can bring it back and `quit` needs no scene.
  if (!session_.running() && name != "restart" && name != "quit")
    return Fail("the game is not running (a restart failed); only restart and quit work");
  Json answer = it->second(command);
  // Catches answers with "ok" false that a handler built without Fail, so the exit value still
  // shows them.
  if (answer.value("ok", false) == false) failed_ = true;
  return answer;
}

// Returns how many frames really ran. The checks come before each frame, so the frame in which the
// game ends is counted, and a session that is already stopped gives 0.
long long ScriptDriver::RunFrames(long long n) {
  long long i = 0;
  for (; i < n && !host_.QuitRequested() && session_.running(); ++i) host_.RunFrame();
  return i;
}

// Turns a frame count into an answer. The ended game is handled first because the last frame may
// have ended it even though `ran` equals `asked`, and the time can no longer be read then. A game
// that ended by itself is a success with "quit": true; a run cut short in another way is a failure
// that says how far it got.
Json ScriptDriver::FramesAnswer(long long asked, long long ran) {
  // The game may have ended itself during the frames (the menu's Quit): no scene to ask then.
  if (!session_.running() && !StopSignal()) return Json{{"ok", true}, {"frames", ran}, {"quit", true}};
  if (ran < asked) {
    const std::string why = StopSignal()          ? "stopped by signal " + std::to_string(StopSignal())
                            : !session_.running() ? "the game stopped"
                                                  : "the window was closed";
    return Fail(why + " after " + std::to_string(ran) + " of " + std::to_string(asked) + " frames");
  }
  return Json{{"ok", true}, {"frames", ran}, {"time", session_.scene().time().time}};
}

// ---- time ----

Json ScriptDriver::Advance(const Json& c) {
  if (auto e = Need(c, "seconds", Json::value_t::number_float, "a number"); !e.empty()) return Fail(e);
  const double seconds = c["seconds"].get<double>();
  // Written as a negated comparison so that NaN would be refused too.
  if (!(seconds >= 0) || seconds > 86400) return Fail("argument \"seconds\" must be between 0 and 86400");
  const double dt = host_.FrameDt();
  if (!(dt > 0) || !std::isfinite(dt)) return Fail("the frame step is not a positive number of seconds");
  // Capped by frames as well as seconds: a day at a tiny frame step is most of a billion frames.
  const double wanted = std::ceil(seconds / dt - 1e-6);
  // Compared as doubles, before the conversion below: converting a double too large for long long
  // is undefined. A day at a step of 0.001 s is 86.4 million frames and is refused here.
  if (wanted > static_cast<double>(kMaxFrames))
    return Fail("advance " + fmt::format("{:g}", seconds) + " s at a frame step of " + fmt::format("{:g}", dt) +
                " s would be " + fmt::format("{:.0f}", wanted) + " frames, more than " + std::to_string(kMaxFrames) +
                "; advance in parts or use a larger --frame-dt");
  const long long frames = std::max(0LL, static_cast<long long>(wanted));
  return FramesAnswer(frames, RunFrames(frames));
}

Json ScriptDriver::Frames(const Json& c) {
  if (auto e = Need(c, "n", Json::value_t::number_integer, "a whole number"); !e.empty()) return Fail(e);
  const long long n = c["n"].get<long long>();
  // An unsigned number above the signed 64-bit range comes out of the conversion negative, so the
  // lower bound refuses it as well.
  if (n < 0 || n > kMaxFrames) return Fail("argument \"n\" must be between 0 and " + std::to_string(kMaxFrames));
  return FramesAnswer(n, RunFrames(n));
}

// ---- registry ----

Json ScriptDriver::Get(const Json& c) {
  // The pattern shared by the registry commands: ParseTargetPath splits the text into segments,
  // ResolveTarget walks them in the scene to a cursor, and the cursor does the work. Both steps
  // leave their reason in `error`.
  if (auto e = Need(c, "target", Json::value_t::string, "a string"); !e.empty()) return Fail(e);
  std::vector<PathSegment> path;
  std::string error;
  if (!ParseTargetPath(c["target"].get<std::string>(), path, error)) return Fail(error);
  CursorPtr cursor = ResolveTarget(session_.scene(), path, path.size(), error);
  if (!cursor) return Fail(error);
  return OkValue(cursor->Get());
}

Json ScriptDriver::Set(const Json& c) {
  if (auto e = Need(c, "target", Json::value_t::string, "a string"); !e.empty()) return Fail(e);
  if (!c.contains("value")) return Fail("missing argument \"value\"");
  std::vector<PathSegment> path;
  std::string error;
  const std::string target = c["target"].get<std::string>();
  if (!ParseTargetPath(target, path, error)) return Fail(error);
  // A single segment names a whole object, which is not something a value can be written to.
  if (path.size() < 2) return Fail("set needs a field: Type.field");
  CursorPtr cursor = ResolveTarget(session_.scene(), path, path.size(), error);
  if (!cursor) return Fail(error);
  const Json& value = c["value"];
  // Only a string given to a reference field is looked up as a target. Any other value, null
  // included, goes to the cursor's own Set.
  if (cursor->HoldsReference() && value.is_string()) {
    // A reference is set to what a target names, as `get` would reach it.
    std::vector<PathSegment> to;
    if (!ParseTargetPath(value.get<std::string>(), to, error)) return Fail("value: " + error);
    CursorPtr found = ResolveTarget(session_.scene(), to, to.size(), error);
    if (!found) return Fail("value: " + error);
    // A target that is itself an empty reference is accepted, and null is then handed on; a plain
    // value such as a number is refused.
    if (!found->AsObject() && !found->IsNull())
      return Fail("value: " + value.get<std::string>() + " is not a scene object or component");
    error = cursor->SetReference(found->AsObject());
  } else {
    error = cursor->Set(value);
  }
  if (!error.empty()) return Fail(target + " " + error);
  // Read back after the write, so the answer shows what the field now holds and not what was asked
  // for.
  return OkValue(cursor->Get());
}

Json ScriptDriver::Call(const Json& c) {
  if (auto e = Need(c, "target", Json::value_t::string, "a string"); !e.empty()) return Fail(e);
  // Gives the reference below something lasting to bind to when the command has no "args".
  static const Json kNoArgs = Json::array();
  const Json& args = c.contains("args") ? c["args"] : kNoArgs;
  if (!args.is_array()) return Fail("argument \"args\" must be a list");
  std::vector<PathSegment> path;
  std::string error;
  const std::string target = c["target"].get<std::string>();
  if (!ParseTargetPath(target, path, error)) return Fail(error);
  if (path.size() < 2) return Fail("call needs an operation: Type.Operation");
  // Selectors pick among values, and the last segment is an operation's name, so they are refused
  // here instead of being dropped silently.
  if (!path.back().selectors.empty()) return Fail("an operation name takes no [ ]");
  // Resolves all segments but the last: for "Type.Operation" the cursor is on Type, and Operation
  // is called on it by name.
  CursorPtr owner = ResolveTarget(session_.scene(), path, path.size() - 1, error);
  if (!owner) return Fail(error);
  Json result;
  bool found = false;
  error = owner->Call(path.back().name, args, result, found);
  // `found` tells a missing operation from one that exists but failed, so it is looked at before
  // `error`. The message names the owner by cutting the target at its last dot.
  if (!found) return Fail("no operation '" + path.back().name + "' on " + target.substr(0, target.rfind('.')));
  if (!error.empty()) return Fail(target + ": " + error);
  return OkValue(result);
}

// All arguments are read and the target is resolved before the first write, so a refused command
// moves nothing.
Json ScriptDriver::Place(const Json& c) {
  if (auto e = Need(c, "target", Json::value_t::string, "a string"); !e.empty()) return Fail(e);
  if (auto e = Need(c, "position", Json::value_t::array, "a list of 3 numbers"); !e.empty()) return Fail(e);
  Vec3 pos, euler;
  std::string error = ValueTraits<Vec3>::FromJson(c["position"], pos);
  if (!error.empty()) return Fail("position " + error);
  const bool hasEuler = c.contains("euler");
  if (hasEuler) {
    error = ValueTraits<Vec3>::FromJson(c["euler"], euler);
    if (!error.empty()) return Fail("euler " + error);
  }
  std::vector<PathSegment> path;
  if (!ParseTargetPath(c["target"].get<std::string>(), path, error)) return Fail(error);
  CursorPtr cursor = ResolveTarget(session_.scene(), path, path.size(), error);
  if (!cursor) return Fail(error);
  Object* o = cursor->AsObject();
  Transform* t = nullptr;
  // The target may be an object or any component on it; either way the object's transform is what
  // moves.
  if (auto* go = dynamic_cast<GameObject*>(o)) t = &go->transform();
  if (auto* comp = dynamic_cast<Component*>(o)) t = &comp->transform();
  if (!t) return Fail("target is not a scene object or component");
  t->SetPosition(pos);
  if (hasEuler) t->SetEulerAngles(euler);
  // Both vectors are read from the transform after the move, so the angles are reported even when
  // none were given.
  return OkValue(Json{{"position", ValueTraits<Vec3>::ToJson(t->position())},
                      {"eulerAngles", ValueTraits<Vec3>::ToJson(t->eulerAngles())}});
}

// ---- summary ----

Json ScriptDriver::State(const Json&) {
  Scene& scene = session_.scene();
  Json s{{"ok", true},
         {"time", scene.time().time},
         {"timeScale", scene.time().timeScale},
         {"frame", scene.time().frameCount}};
  // Gives nothing when the path does not parse or does not resolve, which lets the caller leave a
  // fact out without failing the whole summary.
  auto read = [&](const char* target) -> std::optional<Json> {
    std::vector<PathSegment> path;
    std::string error;
    if (!ParseTargetPath(target, path, error)) return std::nullopt;
    if (CursorPtr cursor = ResolveTarget(scene, path, path.size(), error)) return cursor->Get();
    return std::nullopt;
  };
  // Each fact comes from the registry by name, so the summary needs no game headers; facts of
  // subsystems absent from the scene are left out.
  const std::pair<const char*, const char*> facts[] = {
      {"cash", "CurrencyManager.currentCash"},
      {"fuel", "SimpleAirPlaneController.currentFuel"},
      {"planeState", "SimpleAirPlaneController.airplaneState"},
      {"position", "SimpleAirPlaneController.transform.position"},
      {"speed", "SimpleAirPlaneController.currentSpeed"},
      {"throttle", "SimpleAirPlaneController.throttleInput"},
      {"request", "AirportRequestHandler.requests"},
      {"hold", "InventoryManager.inventory"},
  };
  // The value is moved into the answer under the short key; a fact that was not found leaves no
  // key at all, so a reader must not expect all of them.
  for (const auto& [key, target] : facts)
    if (std::optional<Json> v = read(target)) s[key] = std::move(*v);
  // The game manager names its mode; a scene without edit mode (flight-test) only flies.
  if (std::optional<Json> mode = read("GameManager.mode"))
    s["mode"] = std::move(*mode);
  else if (read("GameManager.enabled"))
    s["mode"] = "play";
  // The hint is the tutorial's instruction bar: its text while the bar shows, "" while hidden.
  if (std::optional<Json> text = read("TutorialManager.instructionText")) {
    // A bar that cannot be read counts as hidden. Without a TutorialManager text, "hint" is
    // missing altogether, which differs from an empty hint.
    const std::optional<Json> bar = read("TutorialManager.Instruction.active");
    const bool shown = bar && bar->is_boolean() && bar->get<bool>();
    s["hint"] = shown && text->is_string() ? *text : Json("");
  }
  // Names of the active direct children of the object found as "Canvas"; the list stays empty when
  // there is no such object. `screen` gives the fuller picture, popups deeper down included.
  Json panels = Json::array();
  if (GameObject* canvas = scene.Find("Canvas"))
    for (Transform* t : canvas->transform().children())
      if (t->gameObject().activeInHierarchy()) panels.push_back(t->gameObject().name);
  s["panels"] = panels;
  // Whether the player's progress reaches the disk, and if not, why.
  if (auto* store = scene.services().Get<KeyValueStore>()) {
    const std::string problem = store->SaveProblem();
    s["saving"] = problem.empty();
    if (!problem.empty()) s["savingProblem"] = problem;
  }
  return s;
}

// ---- session ----

Json ScriptDriver::Restart(const Json&) {
  std::string error;
  // If this fails and leaves the session stopped, Execute accepts only `restart` and `quit` from
  // then on.
  if (!session_.Restart(error)) return Fail("restart failed: " + error);
  return Ok();
}

Json ScriptDriver::Quit(const Json&) {
  // Only sets the flag. The loop in Run tests it after this answer is written, so `quit` is still
  // answered.
  quit_ = true;
  return Ok();
}

Json ScriptDriver::Screenshot(const Json& c) {
  if (auto e = Need(c, "file", Json::value_t::string, "a string"); !e.empty()) return Fail(e);
  std::string error;
  if (!host_.Screenshot(c["file"].get<std::string>(), error)) return Fail(error);
  return Ok();
}

// ---- platform ----

Json ScriptDriver::Prefs(const Json& c) {
  if (auto e = Need(c, "key", Json::value_t::string, "a string"); !e.empty()) return Fail(e);
  auto* store = session_.scene().services().Get<KeyValueStore>();
  if (!store) return Fail("no key-value store in this run");
  auto v = store->Find(c["key"].get<std::string>());
  // An unknown key is a success with the value null, so a script can ask whether something was
  // ever stored.
  if (!v) return OkValue(nullptr);
  // The stored value is one of several types; the visitor turns whichever it is into the matching
  // JSON.
  return OkValue(std::visit([](const auto& x) { return Json(x); }, *v));
}

Json ScriptDriver::PrefsSet(const Json& c) {
  if (auto e = Need(c, "key", Json::value_t::string, "a string"); !e.empty()) return Fail(e);
  auto* store = session_.scene().services().Get<KeyValueStore>();
  if (!store) return Fail("no key-value store in this run");
  const std::string key = c["key"].get<std::string>();
  // Adding up the three tests refuses a command that names no type as well as one that names two,
  // where it would be unclear which to store.
  const int kinds = int(c.contains("int")) + int(c.contains("float")) + int(c.contains("string"));
  if (kinds != 1) return Fail("prefs_set takes exactly one of \"int\", \"float\" or \"string\"");
  if (c.contains("int")) {
    // Unsigned first: a huge unsigned number read as a signed one would wrap into range.
    const bool fits = c["int"].is_number_unsigned()
                          ? c["int"].get<unsigned long long>() <= INT32_MAX
                          : c["int"].is_number_integer() && c["int"].get<long long>() >= INT32_MIN &&
                                c["int"].get<long long>() <= INT32_MAX;
    if (!fits) return Fail("argument \"int\" must be a whole number that fits 32 bits");
    store->SetInt(key, c["int"].get<int>());
  } else if (c.contains("float")) {
    // Stored as the store keeps numbers with decimals, whole units exact (cash near a billion).
    if (!c["float"].is_number() || !std::isfinite(c["float"].get<double>()))
      return Fail("argument \"float\" must be a finite number");
    store->SetDouble(key, c["float"].get<double>());
  } else {
    if (!c["string"].is_string()) return Fail("argument \"string\" must be a string");
    store->SetString(key, c["string"].get<std::string>());
  }
  // Flushed at once, so a store that cannot be written shows up as the failure of this command and
  // not at some later save.
  const Status st = store->Flush();
  if (!st) return Fail("the store could not be flushed: " + st.Error());
  return Ok();
}

Json ScriptDriver::Network(const Json& c) {
  if (auto e = Need(c, "reachable", Json::value_t::boolean, "true or false"); !e.empty()) return Fail(e);
  auto* r = session_.scene().services().Get<Reachability>();
  if (!r) return Fail("no reachability service in this run");
  r->Simulate(c["reachable"].get<bool>());
  return Ok();
}

Json ScriptDriver::ClockCmd(const Json& c) {
  if (auto e = Need(c, "utc", Json::value_t::string, "an ISO 8601 text"); !e.empty()) return Fail(e);
  auto* clock = session_.scene().services().Get<Clock>();
  if (!clock) return Fail("no clock in this run");
  auto t = ParseUtcIso8601(c["utc"].get<std::string>());
  if (!t) return Fail("\"" + c["utc"].get<std::string>() + "\" is not an ISO 8601 date-time");
  clock->Set(*t);
  // Answers with the time read back from the clock in the standard form, whatever form the command
  // used.
  return OkValue(FormatUtcIso8601(clock->NowUtc()));
}

Json ScriptDriver::Ads(const Json& c) {
  auto* ads = session_.scene().services().Get<AdNetwork>();
  if (!ads) return Fail("no ad network in this run");
  // Leaves `out` alone and returns false for anything but the two known words, values that are not
  // strings included.
  auto fillOf = [](const Json& v, AdFill& out) {
    if (!v.is_string()) return false;
    if (v == "fill")
      out = AdFill::Fill;
    else if (v == "nofill")
      out = AdFill::NoFill;
    else
      return false;
    return true;
  };
  if (!c.contains("interstitial") && !c.contains("rewarded") && !c.contains("latency"))
    return Fail("ads takes \"interstitial\" and/or \"rewarded\" (\"fill\" or \"nofill\") and optional \"latency\"");
  AdFill fill{};
  // Each setting takes effect as soon as it has been checked, and a format that is not named keeps
  // the setting it had.
  for (const auto& [key, format] :
       {std::pair{"interstitial", AdFormat::Interstitial}, std::pair{"rewarded", AdFormat::Rewarded}}) {
    if (!c.contains(key)) continue;
    if (!fillOf(c[key], fill)) return Fail(std::string("argument \"") + key + "\" must be \"fill\" or \"nofill\"");
    ads->Configure(format, fill);
  }
  if (c.contains("latency")) {
    if (!c["latency"].is_number() || c["latency"].get<double>() < 0)
      return Fail("argument \"latency\" must be a number of seconds, 0 or more");
    ads->SetLatency(c["latency"].get<double>());
  }
  return Ok();
}

Json ScriptDriver::AdFinish(const Json& c) {
  if (auto e = Need(c, "reward", Json::value_t::boolean, "true or false"); !e.empty()) return Fail(e);
  auto* ads = session_.scene().services().Get<AdNetwork>();
  if (!ads) return Fail("no ad network in this run");
  // Finish returns false when there is no ad to end, so a script that calls this too early gets an
  // error and does not go on as if the ad had been watched.
  if (!ads->Finish(c["reward"].get<bool>())) return Fail("no ad is on screen");
  return Ok();
}

Json ScriptDriver::Events(const Json& c) {
  auto* analytics = session_.scene().services().Get<Analytics>();
  if (!analytics) return Fail("no analytics in this run");
  size_t since = 0;
  if (c.contains("since")) {
    if (!c["since"].is_number_integer() || c["since"].get<long long>() < 0)
      return Fail("argument \"since\" must be a whole number, 0 or more");
    // `since` is the index of the first event wanted. With 5 events sent, 3 returns those at 3 and
    // 4, while 5 or more returns an empty list.
    since = c["since"].get<size_t>();
  }
  const auto& sent = analytics->SentEvents();
  Json list = Json::array();
  for (size_t i = since; i < sent.size(); ++i) {
    const AnalyticsEventRecord& e = sent[i];
    Json params = Json::object();
    for (const auto& p : e.parameters) params[p.name] = std::visit([](const auto& v) { return Json(v); }, p.value);
    list.push_back(Json{{"index", i}, {"name", e.name}, {"parameters", params}, {"time", e.gameTime}});
  }
  // "count" is the number of all events sent, not the length of the list; given as the next
  // "since", it fetches just what is new.
  return Json{{"ok", true}, {"value", list}, {"count", sent.size()}};
}

}  // namespace sky

// ---- controls ----
namespace sky {
namespace {

// The component a target or object path names: the component itself, or the first of that
// type on the object the path reaches.
template <typename T>
T* ControlOf(Scene& scene, const Json& c, const char* what, std::string& error) {
  // "path" wins if both are given. Each way out that returns null has set `error`, which the
  // callers pass straight to Fail.
  if (c.contains("path")) {
    if (!c["path"].is_string()) {
      error = "argument \"path\" must be a string";
      return nullptr;
    }
    const std::string path = c["path"].get<std::string>();
    GameObject* go = scene.Find(path, true);
    if (!go) {
      error = "no object at path '" + path + "'";
      return nullptr;
    }
    T* t = go->GetComponent<T>();
    if (!t) error = "'" + path + "' has no " + what;
    return t;
  }
  if (!c.contains("target") || !c["target"].is_string()) {
    error = "needs \"target\" (a field holding a " + std::string(what) + ") or \"path\" (an object path)";
    return nullptr;
  }
  std::vector<PathSegment> path;
  if (!ParseTargetPath(c["target"].get<std::string>(), path, error)) return nullptr;
  CursorPtr cursor = ResolveTarget(scene, path, path.size(), error);
  if (!cursor) return nullptr;
  // The field exists but holds nothing. This gets its own message, as "is not a" control would
  // point to the wrong cause.
  if (cursor->IsNull()) {
    error = c["target"].get<std::string>() + " is empty (null)";
    return nullptr;
  }
  Object* o = cursor->AsObject();
  // Three tries in order: the object is the control itself, it is a GameObject that has one, or it
  // is another component whose object has one.
  T* t = dynamic_cast<T*>(o);
  if (!t) {
    if (auto* go = dynamic_cast<GameObject*>(o)) t = go->GetComponent<T>();
    if (auto* comp = dynamic_cast<Component*>(o); comp && !t) t = comp->gameObject().GetComponent<T>();
  }
  if (!t) error = c["target"].get<std::string>() + " is not a " + what;
  return t;
}

}  // namespace

Json ScriptDriver::Press(const Json& c) {
  std::string error;
  Button* button = ControlOf<Button>(session_.scene(), c, "button", error);
  if (!button) return Fail(error);
  // No frame runs in this command, so anything the press starts that needs time waits for a later
  // `advance` or `frames`.
  error = PressButton(session_.scene(), *button);
  if (!error.empty()) return Fail(error);
  return Ok();
}

Json ScriptDriver::SliderCmd(const Json& c) {
  if (auto e = Need(c, "value", Json::value_t::number_float, "a number"); !e.empty()) return Fail(e);
  std::string error;
  Slider* slider = ControlOf<Slider>(session_.scene(), c, "slider", error);
  if (!slider) return Fail(error);
  const double v = c["value"].get<double>();
  // Checked as a double, before the value is narrowed to the float that the slider takes.
  if (!std::isfinite(v) || std::abs(v) > 1e9) return Fail("argument \"value\" must be a finite number");
  error = DragSlider(session_.scene(), *slider, static_cast<float>(v));
  if (!error.empty()) return Fail(error);
  // Read from the slider after the drag, so a script sees where it ended up, which may differ from
  // what it asked for.
  return OkValue(slider->value());
}

Json ScriptDriver::Stick(const Json& c) {
  if (auto e = Need(c, "x", Json::value_t::number_float, "a number"); !e.empty()) return Fail(e);
  if (auto e = Need(c, "y", Json::value_t::number_float, "a number"); !e.empty()) return Fail(e);
  const double dx = c["x"].get<double>(), dy = c["y"].get<double>();
  // The ranges are tested in the positive and then negated, so NaN fails as well.
  if (!(dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1)) return Fail("x and y must be between -1 and 1");
  const float x = static_cast<float>(dx), y = static_cast<float>(dy);
  Joystick* stick = session_.scene().FindObjectOfType<Joystick>();
  // A second, wider search is made only if the first finds none, so a joystick the normal search
  // can see is preferred.
  if (!stick) stick = session_.scene().FindObjectOfType<Joystick>(true);
  if (!stick) return Fail("no joystick in the scene");
  stick->SetInput(x, y);
  return OkValue(Json::array({stick->Horizontal(), stick->Vertical()}));
}

Json ScriptDriver::Key(const Json& c) {
  if (auto e = Need(c, "key", Json::value_t::string, "a key name"); !e.empty()) return Fail(e);
  // Down is the default, and nothing in this command lets the key go again: a script that wants a
  // short press sends a second command with "down": false.
  bool down = true;
  if (c.contains("down")) {
    if (!c["down"].is_boolean()) return Fail("argument \"down\" must be true or false");
    down = c["down"].get<bool>();
  }
  // The qualified name is needed because plain Key means this method inside the class.
  sky::Key key{};
  // "None" can be a valid name of the enum, yet there is no such key to press, so it is refused
  // along with unknown names.
  if (!EnumFromString(c["key"].get<std::string>(), key) || key == sky::Key::None)
    return Fail("unknown key \"" + c["key"].get<std::string>() + "\"");
  host_.HostKey(key, down);  // the window's own keys; the scene sees the key as well
  session_.scene().System<Input>().SetKey(key, down);
  return Ok();
}

}  // namespace sky
