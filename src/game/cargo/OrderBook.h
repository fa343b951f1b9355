#pragma once
// The authored order sequence and the thanks lines, read from a JSON file of the game's data
// (assets/data/orders.json). A file that cannot be used is refused as a whole with a message
// naming the file and the first problem found, so a bad edit is never half-loaded.
#include "game/cargo/CallerLook.h"
#include "game/cargo/Conversation.h"
#include "game/cargo/PredefinedAirportOrder.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

class AirportRequestHandler;

struct OrderBook {
  std::vector<PredefinedAirportOrder> predefinedOrders;
  std::vector<Conversation> ThankYoudialogues;
  // Who calls: every order's `CallerIcon` names one of them, and a line's voice clip is a
  // caller's voice ("voice_" and the name) or one of the built-in clips.
  std::vector<CallerLook> callers;

  // Parses the text of a file; `fileName` only names it in the error ("orders.json: ...").
  static bool Parse(std::string_view text, std::string_view fileName, OrderBook& out, std::string& error);
  static bool Load(const std::filesystem::path& file, OrderBook& out, std::string& error);

  // Hands the orders and thanks lines to the request handler, as the scene would set them.
  void ApplyTo(AirportRequestHandler& handler) const;
};

}  // namespace sky
