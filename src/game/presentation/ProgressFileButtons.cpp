/*
 * Exports the store's entries as text for the player to keep, and takes a chosen text back in.
 * Saving finishes within one call. Loading can span frames: LoadFromFile asks for a choice and
 * sets `choosing_`, Update polls until an answer comes, and Take checks it before handing the
 * entries to ImportOnRestart.
 */
#include "game/presentation/ProgressFileButtons.h"

#include "game/core/Strings.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "platform/KeyValueStore.h"
#include "platform/ProgressFile.h"
#include "platform/ProgressTransfer.h"

namespace sky {

void ProgressFileButtons::Say(std::string text) {
  // `status_` is set even when no label is assigned, so Status() still answers.
  status_ = std::move(text);
  if (Text* t = statusText.Get()) t->text = status_;
}

void ProgressFileButtons::SaveToFile() {
  ServiceRegistry& services = scene().services();
  KeyValueStore* store = services.Get<KeyValueStore>();
  ProgressTransfer* transfer = services.Get<ProgressTransfer>();
  if (!store || !transfer) {
    Say(Strings::Text("front.settings.noSaveHere"));
    return;
  }
  Result<std::string> text = ProgressFile::Export(*store);
  if (!text) {
    Log::Error("Progress file: {}", text.Error());
    Say(Strings::Format("front.settings.saveFailed", {{"reason", text.Error()}}));
    return;
  }
  Result<std::string> where = transfer->Offer(text.Value());
  if (where)
    Log::Info("Progress file: {}", where.Value());
  else
    Log::Error("Progress file: {}", where.Error());
  Say(where ? where.Value() : where.Error());
}

void ProgressFileButtons::LoadFromFile() {
  ProgressTransfer* transfer = scene().services().Get<ProgressTransfer>();
  if (!transfer) {
    Say(Strings::Text("front.settings.noLoadHere"));
    return;
  }
  if (transfer->HasPendingImport()) return;  // one is on its way in
  choosing_ = true;
  Say(choosingText);
  transfer->Choose();
  Update();  // a folder answers at once
}

void ProgressFileButtons::Update() {
  if (!choosing_) return;
  ProgressTransfer* transfer = scene().services().Get<ProgressTransfer>();
  if (!transfer) return;
  // Two layers: an empty optional means no answer yet and keeps the polling going, while an answer
  // may itself hold an error, tested by `!*chosen`.
  std::optional<Result<ChosenProgressFile>> chosen = transfer->TakeChosen();
  if (!chosen) return;
  // Cleared before the answer is examined, so a failed choice ends the polling too.
  choosing_ = false;
  if (!*chosen) {
    Say(chosen->Error());
    return;
  }
  Take(chosen->Value().name, chosen->Value().text);
}

void ProgressFileButtons::Take(const std::string& name, const std::string& text) {
  Result<StoredEntries> entries = ProgressFile::Read(text);
  if (!entries) {
    Log::Warning("Progress file {} refused: {}", name, entries.Error());
    Say(entries.Error());
    return;
  }
  // A store that cannot save would take the file only until the game closes: the player keeps
  // the progress they have and hears why.
  KeyValueStore* store = scene().services().Get<KeyValueStore>();
  // An empty string means the store can save. A missing store gets a reason of its own, so both
  // cases are blocked by the same test below.
  const std::string problem = store ? store->SaveProblem() : "there is no store";
  if (!problem.empty()) {
    Say(Strings::Format("front.settings.loadBlocked", {{"reason", problem}}));
    return;
  }
  Log::Info("Progress file {} read ({} entries); the game starts again on it", name, entries.Value().size());
  Say(loadingText);
  // The transfer is not checked here because Update, the one caller, has just found it. The
  // entries are moved out last, after the log line has read their count.
  scene().services().Get<ProgressTransfer>()->ImportOnRestart(std::move(entries).Value());
}

void ProgressFileButtons::Reflect(Reflector<ProgressFileButtons>& r) {
  r.Field("statusText", &ProgressFileButtons::statusText);
  r.Field("choosingText", &ProgressFileButtons::choosingText);
  r.Field("loadingText", &ProgressFileButtons::loadingText);
}

}  // namespace sky
