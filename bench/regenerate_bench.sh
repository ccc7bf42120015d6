#!/usr/bin/env bash
# Speed of "halverd regenerate" on a fleet: N stations (default 500) in one
# folder, half of them Modbus stations with a register map, sharing their
# library copies; regenerated with --jobs J (default 2), then checked. Prints
# stations per second. Run by hand on a Release build; never a test.
#   bench/regenerate_bench.sh build/halverd [N] [J]
set -euo pipefail
halverd=$(realpath "$1")
n=${2:-500}
jobs=${3:-2}
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$src/examples/roredidezovo" "$work/lib"
mkdir "$work/fleet"
for ((i = 0; i < n; i++)); do
  if ((i % 2)); then cp "$src/tests/cli/stations/south.hvd" "$work/fleet/s$i.hvd"
  else cp "$src/tests/cli/stations/north.hvd" "$work/fleet/s$i.hvd"; fi
done
cd "$work"
measure() {
  local label=$1; shift
  local start end
  start=$(date +%s.%N)
  "$halverd" regenerate --library lib --profile-version V35.0 --jobs "$jobs" "$@" fleet/*.hvd >/dev/null 2>err.txt \
    || { grep -v XDG_RUNTIME err.txt | head -5; }
  end=$(date +%s.%N)
  awk -v l="$label" -v n="$n" -v j="$jobs" -v s="$start" -v e="$end" \
    'BEGIN { t = e - s; printf "%-28s %4d stations, %d jobs: %6.2f s  %7.1f stations/s\n", l, n, j, t, n / t }'
}
measure "regenerate" 
measure "regenerate --map --overview" --map --overview
measure "check" --check --map --overview
echo "files in the fleet folder: $(ls fleet | wc -l)"
