#!/usr/bin/env bash
# The store day of seeds 1-8 run side by side; prints each seed's wall time and the digest of its
# world checksums (every 600th frame), and compares the digests with bench/day_checksums.txt, the
# ones the day had before any speed work. A change that claims to change nothing shows it here.
#
#   bench/day_checksums.sh [build/release/bench/day_bench]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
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
  echo "seed $seed: $ms ms, digest $digest $verdict"
done
exit $status
