#!/usr/bin/env bash
# Writes played_settings.db beside this script: the settings store of a game played for a while
# through the script driver (a first launch, a stocked and priced level, a licence, the cashier
# service and a hired cashier at work, the switches and look settings changed, a day ended), so
# a later game can be shown to read a store an earlier one wrote. Run it with the game built
# from the commit whose store it should hold, and commit the file it writes:
#
#   tests/core/data/write_played_settings.sh build/default/app/cornershop
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${1:?usage: $0 path/to/cornershop}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

rack_level() {  # the stocking round of one box onto one level
  echo "spawn box $1"
  echo "wait 2"
  echo "goto Box(Clone)"
  echo "frames 3"
  echo "press _interractButton"
  echo "frames 2"
  echo "press _openBoxButton"
  echo "frames 2"
  echo "goto $2"
  echo "frames 3"
  for _ in 1 2 3 4 5 6 7 8; do echo "press _interractButton"; echo "frames 3"; done
  echo "frames 30"
}

{
  # The first launch: the splash goes straight to the store; the guided run is taken as done.
  echo "pref set tutsDone int 1"
  echo "scene Splash"
  echo "wait 7"
  echo "walk 0 1 1.4"
  echo "frames 3"
  rack_level Hulk_Head Rack2/Shelf3
  # A selling price picked on the panel.
  echo "aim Rack2/Shelf3"
  echo "frames 3"
  echo "press priceButton"
  for _ in 1 2 3 4 5 6 7 8 9 10; do echo "press plus"; done
  echo "press OKButton"
  echo "frames 3"
  # The switches and the look settings.
  echo "press settingsButton"
  echo "press musicButton"
  echo "press vibButton"
  echo "press invertLookButton"
  echo "press fieldOfViewUp"
  echo "press lookSpeedUp"
  echo "press contrastTagsButton"
  echo "press hudScaleUp"
  echo "press CloseSettings"
  # Money enough for a licence and the cashier service, at the cashier's level.
  echo "pref set PREF_MONEY_COUNT float 3000"
  echo "pref set _level int 6"
  echo "press storeBasketButton"
  echo "press tab2"
  echo "press license1/buy"
  echo "press service1/buy"
  # The store opened and a cashier hired for money at the desk.
  echo "goto SignBoard"
  echo "frames 3"
  echo "press _interractButton"
  echo "frames 2"
  echo "wait 12"
  echo "goto cashier"
  echo "wait 1"
  echo "press hire"
  echo "goto 0 8"
  echo "wait 90"
  echo "press x2Button"
  echo "wait 30"
  echo "ads cancel"
  # The night and the day's end.
  echo "clock 20 59"
  echo "wait 3"
  echo "press dayEndButton"
  echo "press DayEndContinue"
  echo "frames 3"
  echo "quit"
} | "$game" --headless --seed 4 --data-dir "$data" --script - >"$data/replies.txt" 2>"$data/log.txt" || {
  cat "$data/log.txt" >&2
  exit 1
}
grep -v '"ok":true' "$data/replies.txt" >&2 || true
cp "$data/settings.db" "$here/played_settings.db"
echo "wrote $here/played_settings.db"
