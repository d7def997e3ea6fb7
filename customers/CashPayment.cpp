/*
 * Adds up a sale in whole cents, checks the change counted out and turns typed card text into an
 * amount. SetReceived fixes the received sum and the change owed from the total as it stands, so
 * the prices must be added first. Give and DeleteOne then move the counted change, which
 * ChangeRefusal weighs against the change owed and the money at hand. The keypad only collects
 * characters; whether they form an amount is decided in ParseCents.
 */
#include "customers/CashPayment.h"

#include <algorithm>
#include <cctype>

#include "core/Money.h"
#include "platform/text/Format.h"

namespace cs {

void Till::AddToTotal(float price) {
  total_ += money::Cents(price);
}

void Till::SetReceived(float overpayment) {
  received_ = total_ + money::Cents(overpayment);
  change_ = received_ - total_;
}

void Till::Give(float denomination) {
  lastGiven_ = money::Cents(denomination);
  give_ += lastGiven_;
}

bool Till::DeleteOne() {
  if (give_ <= 0) return false;
  give_ = std::max<int64_t>(0, give_ - lastGiven_);
  return true;
}

std::string Till::ChangeRefusal(float balance) const {
  if (give_ < change_) return "the change counted out is short";
  // The balance does not yet hold this sale's cash, so it is added: with balance 0 and 11.50
  // received, up to 11.50 can go back.
  if (money::Cents(balance) + received_ < give_)
    return "there is not enough money for that much change";
  return {};
}

std::string Till::Text(float amount) {
  return FormatMoney(money::ToCents(amount));
}

bool CardKeypad::AddNumber(std::string_view key) {
  if (typed_.size() + key.size() > kMaxTyped) return false;
  typed_ += key;
  return true;
}

bool CardKeypad::DeleteOneNumber() {
  if (typed_.empty()) return false;
  typed_.pop_back();
  return true;
}

std::optional<int64_t> CardKeypad::ParseCents(std::string_view text) {
  if (text.empty()) return 0;
  size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  auto digits = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(whole) || !digits(fraction) || (whole.empty() && fraction.empty())) return {};
  // A text this long is no price anyone types (the keypad stops at ten characters).
  if (whole.size() > 16) return {};
  // At most sixteen whole digits plus two for the cents stay below 10^18, which int64_t holds.
  int64_t cents = 0;
  for (char c : whole) cents = cents * 10 + (c - '0');
  for (size_t i = 0; i < 2; ++i) cents = cents * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  // What lies past the cents rounds them, half to even.
  std::string_view rest = fraction.size() > 2 ? fraction.substr(2) : "";
  if (!rest.empty()) {
    bool aboveHalf = rest[0] > '5' ||
                     (rest[0] == '5' &&
                      std::any_of(rest.begin() + 1, rest.end(), [](char c) { return c != '0'; }));
    bool half = rest[0] == '5' && !aboveHalf;
    // "12.345" gives 1234, already even, and stays; "12.355" gives 1235 and becomes 1236;
    // "12.3451" is above half and becomes 1235.
    if (aboveHalf || (half && cents % 2 == 1)) ++cents;
  }
  return cents;
}

}  // namespace cs
