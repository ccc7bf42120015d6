#!/usr/bin/env bash
# The Windows program's command line, run under Wine without a display (so a
# window or message box it tried to open would fail the run):
#   - --version and regenerate's --help and --check print to the standard
#     handles the program was started with, here redirected to files;
#   - eight stations of one folder regenerated with --jobs 4 all succeed: the
#     library copies they share are written once, never replaced by two
#     threads at the same time;
#   - a --check afterwards finds every file current.
# Prints "ok NAME" for each check that holds and "FAIL: ..." for each that
# does not; exits non-zero on any failure.
#   windows_cli.sh HALVERD_EXE SOURCE_DIR      (HALVERD_WINE: the wine binary)
set -uo pipefail

exe=$1
src=$2
wine=${HALVERD_WINE:-wine}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
ok() { echo "ok $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
halverd() { timeout 600 "$wine" "$exe" "$@" >out.txt 2>err.txt; local rc=$?; tr -d '\r' <out.txt >o && mv o out.txt; tr -d '\r' <err.txt >e && mv e err.txt; return $rc; }

cp -r "$src/examples/roredidezovo" "$work/lib"
mkdir -p "$work/fleet"
for s in north south east west; do
  cp "$src/tests/cli/stations/$s.hvd" "$work/fleet/$s.hvd"
  cp "$src/tests/cli/stations/$s.hvd" "$work/fleet/${s}2.hvd"
done
cd "$work"

version="$(sed -n 's/^project(Halverd VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")"
halverd --version
if [[ -n $version && $(cat out.txt) == "halverd $version" ]]; then ok "--version prints to the console"; else fail "--version printed '$(cat out.txt)' (stderr: $(head -c 300 err.txt))"; fi

halverd regenerate --help
if grep -q -- "--check" out.txt; then ok "regenerate --help prints to the console"; else fail "regenerate --help printed '$(head -c 300 out.txt)'"; fi

stations=(fleet/north.hvd fleet/south.hvd fleet/east.hvd fleet/west.hvd
          fleet/north2.hvd fleet/south2.hvd fleet/east2.hvd fleet/west2.hvd)
halverd regenerate --library lib --profile-version V35.0 --jobs 4 "${stations[@]}"
rc=$?
if ((rc == 0)) && [[ ! -s err.txt ]]; then
  ok "eight stations of one folder with --jobs 4"
else
  fail "regenerate --jobs 4 exited $rc: $(head -c 600 err.txt)"
fi
missing=()
for f in north.cr6 north2.cr6 south_MET.cr6 south2_MET.cr6 east_MET.cr1x east2_MET.cr1x west_MET.cr6 \
         Vantrel_Quarn_V35.0.dld Vantrel_MET_SpComms_2.3.dld Vantrel_MET_Gill_1.10.dld Vantrel_MET_Custom_4.1.dld; do
  [[ -f fleet/$f ]] || missing+=("$f")
done
if ((${#missing[@]} == 0)); then ok "every program and library copy written"; else fail "not written: ${missing[*]}"; fi
if ls fleet | grep -q '\.tmp$'; then fail "a temporary file was left behind: $(ls fleet)"; else ok "no temporary file left"; fi
if cmp -s lib/Profiler/V35.0/Fltbin.dld fleet/Vantrel_Quarn_V35.0.dld \
   && cmp -s lib/MET/SpComms/SpComms.dld fleet/Vantrel_MET_SpComms_2.3.dld; then
  ok "the shared library copies are whole"
else
  fail "a shared library copy is not the library's file"
fi

# A register map drawn on Windows carries its text: the fonts it was drawn
# with are embedded.
mkdir -p map
halverd regenerate --library lib --profile-version V35.0 --map --out map fleet/south.hvd
rc=$?
if ((rc == 0)) && [[ -f map/south_SCADAMap.pdf && -f map/south_SCADAMap.csv ]] \
   && grep -aq '/FontFile2' map/south_SCADAMap.pdf; then
  ok "a register map is drawn with its text"
else
  fail "regenerate --map exited $rc; map: $(ls map 2>&1 | tr '\n' ' ') $(head -c 300 err.txt)"
fi

halverd regenerate --library lib --profile-version V35.0 --check "${stations[@]}"
rc=$?
if ((rc == 0)) && [[ ! -s out.txt ]]; then ok "--check finds every file current"; else fail "--check exited $rc: $(head -c 600 out.txt) $(head -c 300 err.txt)"; fi

((failures == 0))
