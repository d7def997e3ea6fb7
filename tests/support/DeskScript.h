#pragma once
// Script steps the desk scenarios share: the sign board pressed, the desk taken, a shopper waited
// for at the desk, and the payment held out taken and settled, counted out in change or typed on
// the card keypad. Each step checks what the game answered; a step that could not go on stops
// there with a fatal failure, so a caller that must not go on wraps it in
// ASSERT_NO_FATAL_FAILURE.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "GameSession.h"

namespace cs::test {

// An amount the driver answers, in whole cents.
int64_t Cents(const nlohmann::json& amount);

// Walks to the sign board and presses it (opens or closes the store).
void PressSign(GameSession& game);

// Walks up to the desk and takes it with the interact button.
void TakeDesk(GameSession& game);

// Opens the store, waits at the back of it, and gives up to 60 seconds for the first shopper to
// stand at the desk.
void OpenAndWaitForTheFirstAtDesk(GameSession& game);

// Takes the payment the served customer holds out and settles a sale of `totalCents`: the change
// counted out for cash, the total typed for a card, and the confirm pressed.
void PayAtDesk(GameSession& game, int64_t totalCents);

}  // namespace cs::test
