#pragma once
// The player's one cash balance: loaded from and stored to the settings store (flushed on
// every change), counted up or down on the cash counter, and flown in or out as coins.
// Until the tutorial is completed, every enabling resets the balance to 500. The balance stays
// finite and within ±kMaxCash however it is reached (stored values, scripts, rewards): a change
// past the bound stops at it, and a stored value of the wrong kind reads as 0, one out of range
// as the nearest bound, each with a log line and left in the store until the balance changes.
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <string>
#include <vector>

namespace sky {

class Text;
class CoinsManager;
class KeyValueStore;

class CurrencyManager : public Component {
  SKY_COMPONENT(CurrencyManager)

  static constexpr double kTutorialCash = 500.0;
  // The counter's widest number. The balance is a double, so every whole amount within the
  // bound is added and spent exactly (a float loses units above 16,777,216).
  static constexpr double kMaxCash = 1e9;
  static constexpr float kCounterWait = 0.5f;   // after a change, before the count starts
  static constexpr float kCounterDelay = 1.0f;  // the count's own delay
  static constexpr float kCounterTime = 1.0f;   // length of the count

  std::string CashKey = "PlayerCash";
  float defaultCash = 100.0f;
  static inline double currentCash = 0.0;  // the balance, class-wide
  Ref<Text> cashText;
  Ref<CoinsManager> _cashAnimation;
  double lastCash = 0.0;
  Ref<GameObject> OutofcashPanel;
  std::vector<int32_t> RvPrice;

  // The manager that was enabled last, or nothing.
  static CurrencyManager* Instance() { return instance_.Get(); }

  void OnEnable() override;
  void Start() override;

  void AddCash(double amount);
  bool TrySpend(int amount);
  void SubtractCash(int amount);
  void AddCashRewarded(int amount);
  void AddCashNoAnim(double amount);
  void SetDefaultCash();
  void Give500();
  void Cash();

  void LoadCash();
  void SaveCash();
  // Counts the counter from lastCash to the balance: 1 s of delay, then 1 s of count.
  void UpdateUI();

  // Cash as the counter shows it: the nearest whole number, no separators ("f0").
  static std::string FormatCash(double value);
  // A balance brought within the bound: NaN reads as 0, anything beyond as the nearest bound.
  static double ClampCash(double value);

  static void Reflect(Reflector<CurrencyManager>& r);

 private:
  KeyValueStore* Store() const;
  GameObject* PressedElement() const;
  void PlaceCoinGroupAtOrigin();
  void UpdateUIAfterWait();
  static inline Ref<CurrencyManager> instance_;
};

}  // namespace sky
