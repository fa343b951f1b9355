#pragma once
// The roster and the part catalogues as the designers write them (assets/data/planes.json):
// every plane with its look, speed, tank and turn rate, and per part kind its hint, framing
// values and catalogue entries with price, lock, icon and what the entry adds in flight.
// A file that cannot be used is refused as a whole with a message naming the file and the
// first problem found, so a bad edit never starts a half-loaded hangar.
#include "engine/Math.h"
#include "game/core/Enums.h"
#include "game/core/SharedTypes.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

struct CatalogueEntry {
  std::string icon;
  int price = 0;
  bool isLocked = false;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};  // the part's paint
  float speedBonus = 0.0f;
  float fuelBonus = 0.0f;
  float handlingBonus = 0.0f;
};

struct CatalogueSlot {
  PartName partName = PartName::none;
  std::string Instruction;
  CameraValues values;
  std::vector<CatalogueEntry> items;  // the entry's Id is its position here
};

struct PlaneStyle {
  std::string shape;  // "highwing", "lowwing" or "biplane"
  Color body{1.0f, 1.0f, 1.0f, 1.0f};
  Color trim{1.0f, 1.0f, 1.0f, 1.0f};
  Color glass, rubber, metal;  // the cockpit, the tires, struts and wheel legs
  Color spinner;               // a plain propeller's hub
  float length = 6.0f;         // nose to tail, metres
};

struct CataloguePlane {
  std::string planeName;
  bool isUnlock = false;
  std::string planeIcon;
  float maxSpeed = 10.0f;
  float maxFuel = 100.0f;
  float turnRate = 1.0f;  // factor on the aircraft's turn rates
  PlaneStyle look;
  std::vector<CatalogueSlot> parts;

  const CatalogueSlot* Slot(PartName kind) const {
    for (const CatalogueSlot& s : parts)
      if (s.partName == kind) return &s;
    return nullptr;
  }
};

struct PlaneCatalogue {
  Color kindIcon;  // the part-kind buttons' icons
  std::vector<CataloguePlane> planes;

  // Parses a file's text; `fileName` only names it in the error ("planes.json: ...").
  static bool Parse(std::string_view text, std::string_view fileName, PlaneCatalogue& out, std::string& error);
  static bool Load(const std::filesystem::path& file, PlaneCatalogue& out, std::string& error);
};

}  // namespace sky
