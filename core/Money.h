#pragma once
// Money, prices and experience stay floats in the settings store, but a sum of float steps drifts
// (ten steps of 0.02 from 2.00 give 2.1999998). Every amount is rounded to whole cents when it is
// stored or shown, and money is compared in whole cents, so no drift decides a purchase, a change
// or a card check.
#include <cmath>
#include <cstdint>

namespace cs::money {

// The amount in whole cents, rounded half away from zero.
inline int64_t Cents(double amount) {
  return static_cast<int64_t>(std::llround(amount * 100.0));
}

// A price in whole cents, a half cent going to the even cent (0.125 is 12 cents, 0.375 is 38), as
// the customers judge it against the market price.
inline int64_t PriceCents(double amount) {
  return static_cast<int64_t>(std::nearbyint(amount * 100.0));
}

// The float nearest to the amount rounded to cents: what is stored.
inline float ToCents(double amount) {
  return static_cast<float>(static_cast<double>(Cents(amount)) / 100.0);
}

// a >= b, a < b, a == b, compared in whole cents.
inline bool AtLeast(double a, double b) {
  return Cents(a) >= Cents(b);
}
inline bool Below(double a, double b) {
  return Cents(a) < Cents(b);
}
inline bool Same(double a, double b) {
  return Cents(a) == Cents(b);
}

}  // namespace cs::money
