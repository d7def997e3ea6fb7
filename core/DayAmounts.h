#pragma once
// What the current day spent (orders, licences, services, the cashier's hire) and took in (the
// desk's sales), kept in the settings store for the day's summary. Every spender and the desk
// add to them here; the summary takes off what it showed when the next day begins.
#include <cstdint>

namespace cs::day_amounts {

void AddSpent(float amount);
void AddTaken(float amount);
// To the cent.
int64_t SpentCents();
int64_t TakenCents();
// Takes the amounts a summary showed off the day's, keeping what came in after it was drawn.
void TakeAwayShown(int64_t spentCents, int64_t takenCents);

}  // namespace cs::day_amounts
