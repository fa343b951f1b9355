#ifdef __EMSCRIPTEN__
#include "app/web/WebGame.h"

#include "app/Session.h"
#include "app/automation/ScriptDriver.h"
#include "app/desktop/DesktopHost.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiHitTest.h"
#include "game/core/Strings.h"
#include "platform/DataFile.h"
#include "platform/ProgressFile.h"
#include "platform/ProgressTransfer.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

// The page's side, in library.js.
extern "C" {
void skyhop_js_mark(const char* name);
void skyhop_js_mount(const char* dir);
void skyhop_js_sync();
void skyhop_js_error(const char* kind, const char* message);
void skyhop_js_first_frame();
int skyhop_js_touch_device();
void skyhop_js_download(const char* name, const char* bytes, int length);
void skyhop_js_choose_file(const char* path, int maxBytes);
void skyhop_js_device(float* out);
void skyhop_js_locales(char* out, int size);
}

namespace sky {
namespace {

// The data folder, mounted on the browser's IndexedDB; the assets and fonts are packed into
// the page's .data file at these paths.
constexpr const char* kDataDir = "/skyhop";
constexpr const char* kAssetDir = "/assets";

struct WebGame {
  AppOptions options;
  std::unique_ptr<Session> session;
  std::unique_ptr<DesktopHost> host;
  std::unique_ptr<ScriptDriver> driver;
  std::string answer;           // the last automation answer, read by the page
  std::string syncedSignature;  // the data files as last handed to the browser's storage
  bool syncing = false;
  bool firstFrame = false;
  int syncs = 0;
};

WebGame* gGame = nullptr;

// The progress file as a download, and one picked by the player: the page writes the picked
// file's bytes (no more than one past the largest a progress file may be, so that a wrong
// file is refused as too big without being read whole) to kChosenPath and says so through
// skyhop_web_file_chosen.
class WebProgressTransfer final : public ProgressTransfer {
 public:
  static constexpr const char* kDownloadName = "skyhop-progress.json";
  static constexpr const char* kChosenPath = "/tmp/skyhop-chosen-progress.json";

  Result<std::string> Offer(const std::string& text) override {
    skyhop_js_download(kDownloadName, text.data(), static_cast<int>(text.size()));
    return std::string("Progress saved as ") + kDownloadName + " in the browser's downloads";
  }
  void Choose() override {
    chosen_.reset();
    skyhop_js_choose_file(kChosenPath, static_cast<int>(ProgressFile::kMaxBytes + 1));
  }
  std::optional<Result<ChosenProgressFile>> TakeChosen() override { return std::exchange(chosen_, std::nullopt); }

  // ok: 1 the file is at kChosenPath, 0 the player closed the picker, -1 it could not be read.
  void Chosen(const std::string& name, int ok) {
    using R = Result<ChosenProgressFile>;
    if (ok == 0) {
      chosen_ = R::Failure("No file was chosen");
      return;
    }
    if (ok < 0) {
      chosen_ = R::Failure("The file " + name + " cannot be read");
      return;
    }
    Result<std::string> text = ReadDataFile(kChosenPath, ProgressFile::kMaxBytes + 1);
    std::error_code ec;
    std::filesystem::remove(kChosenPath, ec);
    if (!text)
      chosen_ = R::Failure("The file " + name + " cannot be read: " + text.Error());
    else
      chosen_ = ChosenProgressFile{name, std::move(text).Value()};
  }

 private:
  std::optional<Result<ChosenProgressFile>> chosen_;
};

std::weak_ptr<WebProgressTransfer> gProgressTransfer;

// Names, sizes and modification times of every file of the data folder: SQLite writes its
// files on every commit, so a change here is a flush (or an automatic commit) to persist.
std::string DataSignature() {
  std::string sig;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(kDataDir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    struct stat st {};
    if (::stat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    sig += it->path().string() + ':' + std::to_string(st.st_size) + ':' + std::to_string(st.st_mtim.tv_sec) + '.' +
           std::to_string(st.st_mtim.tv_nsec) + ';';
  }
  return sig;
}

// Hands the data folder to IndexedDB when it changed since the last time. One sync at a time:
// writes made while one runs are picked up when it completes.
void SyncIfChanged() {
  if (!gGame || gGame->syncing) return;
  std::string sig = DataSignature();
  if (sig == gGame->syncedSignature) return;
  gGame->syncedSignature = std::move(sig);
  gGame->syncing = true;
  skyhop_js_sync();
}

// kind: "draw" or "start", for the page's words; the message goes to the console.
void ShowError(const char* kind, const std::string& message) {
  Log::Error("{}", message);
  skyhop_js_error(kind, message.c_str());
}

// The device the page is, for the UI's sizes and margins: the browser's own pixel ratio, touch,
// and the safe area it reports. Every phone keeps at least the margins the game keeps on a
// phone of its shape (its rounded corners and gesture strips, which many browsers do not
// report): 3% of the short side on every edge, 6% at the top when upright.
Screen::Device PageDevice(int width, int height) {
  float d[6] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  skyhop_js_device(d);
  Screen::Device device;
  device.pixelsPerDp = std::max(0.1f, d[0]);
  device.touch = d[1] != 0.0f;
  device.insets = {std::round(d[2]), std::round(d[3]), std::round(d[4]), std::round(d[5])};
  if (device.touch) {
    const float shortSide = static_cast<float>(std::min(width, height));
    const float edge = std::round(shortSide * 0.03f);
    const float top = height > width ? std::round(shortSide * 0.06f) : edge;
    SafeInsets& in = device.insets;
    in = {std::max(in.left, edge), std::max(in.top, top), std::max(in.right, edge), std::max(in.bottom, edge)};
  }
  return device;
}

// The canvas has its new size as soon as the page changed shape (SDL's resize handler), the
// host's drawable only once the next frame has run: the margins follow the canvas.
Screen::Device CanvasDevice(int& width, int& height) {
  width = 1, height = 1;
  emscripten_get_canvas_element_size("#canvas", &width, &height);
  width = std::max(1, width), height = std::max(1, height);
  return PageDevice(width, height);
}

// A scene built during a frame (the menu's Play) is laid out on the page's screen at once: its
// first frame is drawn, and the automation may look at it, before the host next sets the shape.
void ShapeNewScene(Scene& scene) {
  int w = 1, h = 1;
  const Screen::Device device = CanvasDevice(w, h);
  Screen& screen = scene.System<Screen>();
  screen.SetSize(static_cast<float>(w), static_cast<float>(h));
  screen.SetDevice(device.pixelsPerDp, device.touch, device.insets);
}

void Frame() {
  WebGame& g = *gGame;
  if (!g.host || !g.session->running()) return;
  int canvasW = 1, canvasH = 1;
  g.host->SetDevice(CanvasDevice(canvasW, canvasH));
  g.host->RunFrame();
  SyncIfChanged();
  if (!g.firstFrame) {
    g.firstFrame = true;
    skyhop_js_mark("first-frame");
    skyhop_js_first_frame();
  }
  if (g.host->QuitRequested() || !g.session->running()) {
    // A page does not close itself (the start menu offers no Quit here): should the game end
    // anyway, it saved on the way out and starts again at its first screen rather than
    // leaving a frozen picture that no longer answers.
    std::string error;
    if (!g.session->Restart(error)) {
      emscripten_cancel_main_loop();
      ShowError("start", "The game cannot start again: " + error);
      return;
    }
    g.host->ClearQuit();
    SyncIfChanged();
  }
}

}  // namespace

std::shared_ptr<ProgressTransfer> MakeWebProgressTransfer() {
  auto transfer = std::make_shared<WebProgressTransfer>();
  gProgressTransfer = transfer;
  return transfer;
}

int RunWebGame(const AppOptions& options) {
  gGame = new WebGame();
  gGame->options = options;
  if (gGame->options.dataDir.empty()) gGame->options.dataDir = kDataDir;
  if (gGame->options.assetDir.empty()) gGame->options.assetDir = kAssetDir;
  gGame->options.headless = false;
  gGame->options.script.clear();
  // The texts speak the browser's languages unless the player chose one in the settings.
  if (gGame->options.deviceLocales.empty()) {
    char list[512] = {};
    skyhop_js_locales(list, sizeof list);
    std::string one;
    for (const char* c = list;; ++c) {
      if (*c == ',' || *c == '\0') {
        if (!one.empty()) gGame->options.deviceLocales.push_back(one);
        one.clear();
        if (*c == '\0') break;
      } else {
        one += *c;
      }
    }
  }
  skyhop_js_mark("main");
  // The saves come back from IndexedDB before the game reads them (skyhop_web_start).
  skyhop_js_mount(kDataDir);
  return 0;
}

}  // namespace sky

using sky::gGame;

extern "C" {

EMSCRIPTEN_KEEPALIVE void skyhop_web_start() {
  if (!gGame || gGame->session) return;
  skyhop_js_mark("storage-ready");
  std::string error;
  gGame->session = std::make_unique<sky::Session>(gGame->options);
  // A web page has no Quit: the start menu's button goes (the browser's own closes the tab).
  gGame->session->onSceneReady = [](sky::Scene& scene) {
    if (sky::GameObject* quit = scene.Find("FrontCanvas/MainMenu/QuitBtn")) quit->SetActive(false);
    sky::ShapeNewScene(scene);
  };
  if (!gGame->session->Start(error)) {
    sky::ShowError("start", "The game cannot start: " + error);
    return;
  }
  skyhop_js_mark("scene-built");
  gGame->host = sky::DesktopHost::Create(*gGame->session, gGame->options, error);
  if (!gGame->host) {
    sky::ShowError("draw", "The game cannot draw in this browser: " + error);
    return;
  }
  skyhop_js_mark("host-ready");
  gGame->host->SetFixedStep(false);
  if (skyhop_js_touch_device()) gGame->host->HideKeyHint();
  // The canvas has the screen's real pixels, so the UI and its text are drawn sharp; the 3D
  // world starts at one and a half device pixels per page pixel (a phone's 2.6 times as many
  // in each direction cost the software renderers of many phones their 60 frames a second)
  // and follows the frame rate from there, down to three quarters of a page pixel.
  const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
  gGame->host->SetAdaptiveRenderScale(static_cast<float>(std::min(1.0, 1.5 / ratio)),
                                      static_cast<float>(std::min(1.0, 0.75 / ratio)));
  gGame->driver = std::make_unique<sky::ScriptDriver>(*gGame->session, *gGame->host);
  // What was read back from storage is what storage holds already.
  gGame->syncedSignature = sky::DataSignature();
  emscripten_set_main_loop(sky::Frame, 0, false);
}

// One automation command (a JSON line) run between two frames; the answer as JSON text.
EMSCRIPTEN_KEEPALIVE const char* skyhop_web_command(const char* line) {
  if (!gGame || !gGame->driver) return R"({"ok":false,"error":"the game has not started"})";
  gGame->answer = gGame->driver->Execute(line ? line : "").dump();
  sky::SyncIfChanged();
  return gGame->answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void skyhop_web_synced(int ok) {
  if (!gGame) return;
  gGame->syncing = false;
  if (ok)
    ++gGame->syncs;
  else
    gGame->syncedSignature.clear();  // try again on the next frame
  sky::SyncIfChanged();
}

// Where a UI object (by path, "Canvas/Flight/ThrottleSlider") is on the canvas, as fractions of
// its width and height from the top-left corner: {"x","y","w","h"}, or {} when it is not there.
// The page turns these into touch positions.
EMSCRIPTEN_KEEPALIVE const char* skyhop_web_rect(const char* path) {
  if (!gGame) return "{}";
  gGame->answer = "{}";
  if (!gGame->session || !gGame->session->running() || !path) return gGame->answer.c_str();
  sky::Scene& scene = gGame->session->scene();
  sky::GameObject* go = scene.Find(path);
  sky::RectTransform* rt = go ? go->GetComponent<sky::RectTransform>() : nullptr;
  if (!rt) return gGame->answer.c_str();
  const sky::Rect r = sky::ScreenRectOf(*rt);
  const sky::Vec2 size = scene.System<sky::Screen>().size();
  sky::Json j{
      {"x", r.x / size.x}, {"y", 1.0f - (r.y + r.height) / size.y}, {"w", r.width / size.x}, {"h", r.height / size.y}};
  gGame->answer = j.dump();
  return gGame->answer.c_str();
}

// A text of the strings for the page's own messages (its storage notices): in the game's
// language once it runs, in the browser's before. Empty for a key English lacks.
EMSCRIPTEN_KEEPALIVE const char* skyhop_web_text(const char* key) {
  if (!gGame || !key) return "";
  static bool chosen = false;
  if (!gGame->session && !chosen) {
    chosen = true;
    const std::filesystem::path assets = gGame->options.assetDir;
    std::string error;
    if (!sky::Strings::Use(
            assets, sky::strings::Choose("", gGame->options.deviceLocales, sky::strings::Shipped(assets)), error))
      sky::Log::Error("The page's texts: {}", error);
  }
  gGame->answer = sky::Strings::Text(key);
  return gGame->answer.c_str();
}

// What the page's host shows, for the page's tests: {"keyHint", "renderScale", "drawable"}.
EMSCRIPTEN_KEEPALIVE const char* skyhop_web_host() {
  if (!gGame || !gGame->host) return "{}";
  gGame->answer = sky::Json{{"keyHint", gGame->host->keyHintShown()},
                            {"renderScale", gGame->host->renderScale()},
                            {"drawable", {gGame->host->drawableWidth(), gGame->host->drawableHeight()}}}
                      .dump();
  return gGame->answer.c_str();
}

// The page's file picker answered (see WebProgressTransfer::Chosen).
EMSCRIPTEN_KEEPALIVE void skyhop_web_file_chosen(const char* name, int ok) {
  if (auto transfer = sky::gProgressTransfer.lock()) transfer->Chosen(name ? name : "", ok);
}

// 1 when every write of the data folder has reached the browser's storage.
EMSCRIPTEN_KEEPALIVE int skyhop_web_persisted() {
  if (!gGame || gGame->syncing) return 0;
  return sky::DataSignature() == gGame->syncedSignature ? 1 : 0;
}

}  // extern "C"
#endif  // __EMSCRIPTEN__
