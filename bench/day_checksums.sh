#!/usr/bin/env bash
# The store day of seeds 1-8 run side by side; prints each seed's wall time and the digest of its
# world checksums (every 600th frame), and compares the digests with bench/day_checksums.txt. A
# change that claims to change nothing (a speed change) must leave all eight "same"; a change of
# the game's rules changes the day, and then `--write` takes the new digests as the reference.
#
#   bench/day_checksums.sh [--write] [build/release/bench/day_bench]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
write=false
if [[ ${1:-} == --write ]]; then
  write=true
  shift
fi
bench=${1:-$here/../build/release/bench/day_bench}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for seed in 1 2 3 4 5 6 7 8; do "$bench" --seed "$seed" >"$out/$seed.txt" 2>/dev/null & done
wait
status=0
for seed in 1 2 3 4 5 6 7 8; do
  ms=$(sed -nE 's/.*: ([0-9]+) ms for the day.*/\1/p' "$out/$seed.txt")
  digest=$(sed -nE 's/.*digest ([0-9a-f]+).*/\1/p' "$out/$seed.txt")
  want=$(sed -nE "s/^seed $seed ([0-9a-f]+)$/\1/p" "$here/day_checksums.txt")
  verdict=same
  [[ $digest == "$want" ]] || { verdict="DIFFERS (was $want)"; status=1; }
  [[ -n $digest ]] || { verdict="NO DAY: $(tail -n 1 "$out/$seed.txt")"; status=1; }
  echo "seed $seed: $ms ms, digest $digest $verdict"
done
if $write; then
  for seed in 1 2 3 4 5 6 7 8; do
    echo "seed $seed $(sed -nE 's/.*digest ([0-9a-f]+).*/\1/p' "$out/$seed.txt")" | sed 's/ $/ none/'
  done >"$here/day_checksums.txt"
  echo "bench/day_checksums.txt now holds these digests"
  exit 0
fi
exit $status
