#pragma once
// The arithmetic of taking payment at the desk, kept in whole cents so no float drift decides a
// change check or a card check. The till holds the sale's four amounts: what was scanned, what
// the customer handed over, the change owed and the change the player has counted out so far.
// The card keypad holds the text typed for a card payment.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cs {

class Till {
 public:
  // What a cash customer hands over beyond the total: 1.50 in the guided run (so its change is
  // always 1.50), otherwise 1.00 plus a draw in [0, 0.90].
  static constexpr float kTutorialOverpayment = 1.5f;
  static constexpr float kOverpaymentBase = 1;
  static constexpr float kOverpaymentSpread = 0.9f;

  void AddToTotal(float price);
  // The cash handed over: the total plus the overpayment, to the cent; the change owed follows.
  void SetReceived(float overpayment);
  // A denomination button: the amount is added to what has been counted out.
  void Give(float denomination);
  // The delete key takes the last denomination off again, never below nothing: false when
  // nothing was counted out.
  bool DeleteOne();
  void ResetChange() { give_ = 0; }
  void Clear() { *this = Till{}; }

  // Enough change counted out (the give text turns green).
  bool GiveCovers() const { return give_ >= change_; }
  // Cash is taken when the change counted out covers the change owed and the store can pay it
  // out of its balance and the cash just received.
  bool ChangeAccepted(float balance) const { return ChangeRefusal(balance).empty(); }
  // Why the cash is not taken (empty when it is): too little change, or more change than the
  // store can pay out.
  std::string ChangeRefusal(float balance) const;
  // The card is taken when the typed amount is the total, to the cent.
  bool CardAccepted(std::optional<int64_t> typedCents) const {
    return typedCents && *typedCents == total_;
  }

  float total() const { return Amount(total_); }
  float received() const { return Amount(received_); }
  float change() const { return Amount(change_); }
  float given() const { return Amount(give_); }
  // What a cash sale credits: the cash kept after the change went back.
  float cashCredit() const { return Amount(received_ - give_); }
  int64_t totalCents() const { return total_; }

  // Money texts: two decimals and the dollar sign ("12.50$").
  static std::string Text(float amount);

 private:
  static float Amount(int64_t cents) { return static_cast<float>(cents) / 100.0f; }
  int64_t total_ = 0, received_ = 0, change_ = 0, give_ = 0, lastGiven_ = 0;
};

class CardKeypad {
 public:
  // A longer amount than this is never a sale's total; further keys are ignored.
  static constexpr size_t kMaxTyped = 10;

  // A key's text appended; false (nothing typed) once the text is full.
  bool AddNumber(std::string_view key);
  // The last character taken off; false when nothing was typed.
  bool DeleteOneNumber();
  void ResetCardTotal() { typed_.clear(); }
  const std::string& GetCardTotal() const { return typed_; }
  // The typed amount in cents, rounded half to even at the third decimal: empty text is 0, a
  // text that is not a plain decimal number (a lone point, two points) has no amount. Read
  // without the system's locale, so a point always separates the cents.
  static std::optional<int64_t> ParseCents(std::string_view text);
  std::optional<int64_t> typedCents() const { return ParseCents(typed_); }

 private:
  std::string typed_;
};

}  // namespace cs
