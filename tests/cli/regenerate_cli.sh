#!/usr/bin/env bash
# Runs the built halverd: regenerate a small fleet with a broken station among
# good ones, check it, change a template, check again, make a register map.
#   regenerate_cli.sh HALVERD_BINARY SOURCE_DIR
set -uo pipefail

halverd=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect_rc() { [[ $1 -eq $2 ]] || fail "$3: exit status $1, expected $2"; }

cp -r "$src/examples/roredidezovo" "$work/lib"
mkdir -p "$work/fleet"
cp "$src/tests/cli/stations/"*.hvd "$work/fleet/"
cd "$work"
# The user's data folder of every run here, so the user's own is never touched.
export XDG_DATA_HOME="$work/data"
run() { "$halverd" regenerate --library lib --profile-version V35.0 "$@" >out.txt 2>err.txt; }

# --version prints the project's version (CMakeLists.txt).
version="$(sed -n 's/^project(Halverd VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")"
[[ -n $version ]] || fail "no version in $src/CMakeLists.txt"
[[ $("$halverd" --version 2>/dev/null) == "halverd $version" ]] || fail "--version prints $("$halverd" --version 2>&1)"
"$halverd" regenerate --help 2>/dev/null | grep -q -- "--check" || fail "regenerate --help does not list --check"
"$halverd" regenerate --help 2>/dev/null | tr -s ' \n' ' ' | grep -q "else the user's library $work/data/halverd/roredidezovo" \
  || fail "regenerate --help does not say which library it takes without --library"

# Without --library, in a folder without a code library: the user's library is
# made from the copy beside the built program, and the station is written.
mkdir -p home
cp "$src/tests/cli/stations/north.hvd" home/
(cd home && "$halverd" regenerate --profile-version V35.0 north.hvd >../out.txt 2>../err.txt)
expect_rc $? 0 "regenerate with the user's library"
[[ -f data/halverd/roredidezovo/Profiler/V35.0/Fltbin.dld ]] || fail "the user's library was not made"
[[ -f home/north.cr6 ]] || fail "home/north.cr6 was not written"
# One that cannot be made is a clear refusal, not a crash.
touch blocked
(cd home && XDG_DATA_HOME="$work/blocked" "$halverd" regenerate north.hvd >../out.txt 2>../err.txt)
expect_rc $? 2 "user's library that cannot be made"
grep -q "could not be made from the installed one: the folder .* cannot be created" err.txt \
  || fail "no reason for the missing library: $(cat err.txt)"

# A broken station among good ones: exit 2, named on stderr, the others written.
run --jobs 2 fleet/north.hvd fleet/broken.hvd fleet/south.hvd fleet/east.hvd fleet/west.hvd
expect_rc $? 2 "broken station"
grep -q "error: .*fleet/broken.hvd" err.txt || fail "the broken station is not named: $(cat err.txt)"
grep -q "north\|south\|east\|west" err.txt && fail "a good station is reported: $(cat err.txt)"
for f in north.cr6 south.cr6 south_MET.cr6 Vantrel_Quarn_V35.0.dld Vantrel_MET_SpComms_2.3.dld \
         east.cr6 east_MET.cr1x Vantrel_MET_Gill_1.10.dld west.cr6 west_MET.cr6 Vantrel_MET_Custom_4.1.dld; do
  [[ -f fleet/$f ]] || fail "fleet/$f was not written"
done
[[ -s out.txt ]] && fail "stdout is not empty: $(cat out.txt)"
ls fleet | grep -q '\.tmp$' && fail "a temporary file was left behind"

# Current files: --check exits 0 and prints nothing.
run --check fleet/north.hvd fleet/south.hvd
expect_rc $? 0 "check of current files"
[[ -s out.txt ]] && fail "check of current files printed: $(cat out.txt)"

# Without XDG_RUNTIME_DIR (as under cron or CI) stderr holds the stations'
# lines and nothing else.
(unset XDG_RUNTIME_DIR; run --check fleet/north.hvd fleet/broken.hvd)
expect_rc $? 2 "check with a broken station and no XDG_RUNTIME_DIR"
grep -q "fleet/broken.hvd" err.txt || fail "the broken station is not named: $(cat err.txt)"
grep -v "fleet/broken.hvd" err.txt | grep -q . && fail "stderr holds more than the stations: $(cat err.txt)"

# A template change: --check exits 1 and names the programs, and writes nothing.
echo "' field fix" >> lib/Profiler/V35.0/Flt1000.dlt
before=$(ls -l --time-style=full-iso fleet | md5sum)
run --check fleet/north.hvd fleet/south.hvd
expect_rc $? 1 "check after a template change"
grep -qx "differs: .*fleet/north.cr6" out.txt || fail "north.cr6 is not named: $(cat out.txt)"
grep -qx "differs: .*fleet/south.cr6" out.txt || fail "south.cr6 is not named: $(cat out.txt)"
[[ $(wc -l <out.txt) -eq 2 ]] || fail "check printed more than the two programs: $(cat out.txt)"
[[ $(ls -l --time-style=full-iso fleet | md5sum) == "$before" ]] || fail "--check changed the folder"

# Regenerating brings them up to date again.
run fleet/north.hvd fleet/south.hvd
expect_rc $? 0 "regenerate after the template change"
run --check fleet/north.hvd fleet/south.hvd
expect_rc $? 0 "check after regenerating"

# A station changed after a visit: --check names the data tables each changed
# program erases on the logger and the station file's answers that change;
# writing warns of the same tables. A change that alters no table names none.
mkdir -p field
cp fleet/north.hvd field/north.hvd
run field/north.hvd
expect_rc $? 0 "the field station written"
cp field/north.hvd field/north.visit
answer() { sed -E "s/^$1=.*/$1=$2/" field/north.visit >field/north.hvd; }
answer ProfileOrder 1,4,22,5
run --check field/north.hvd
expect_rc $? 1 "check with one more sonde parameter"
grep -qx "erases tables: north.cr6: Profile, Parked" out.txt || fail "the sonde tables are not named: $(cat out.txt)"
grep -q "^differs: .*field/north.hvd (.*SDI_Output_Num 3 → 4" out.txt \
  || fail "the sonde count is not named: $(cat out.txt)"
answer SDI_HR_INTVL_Time 120
run --check field/north.hvd
grep -qx "erases tables: north.cr6: Parked" out.txt || fail "the parked table is not named: $(cat out.txt)"
[[ $(grep -c "^erases tables" out.txt) -eq 1 ]] || fail "more than one program erases tables: $(cat out.txt)"
answer PFL_Step_Distance 0.5
run --check field/north.hvd
expect_rc $? 1 "check with another step distance"
grep -qx "differs: .*field/north.cr6" out.txt || fail "north.cr6 is not named: $(cat out.txt)"
grep -q "^erases tables" out.txt && fail "a step distance erases tables: $(cat out.txt)"
answer DF_MaxWaterDepth 25.0
run --check field/north.hvd
grep -q "^differs: .*field/north.hvd (DF_MaxWaterDepth 25.0 → " out.txt \
  || fail "the derived answer edited by hand is not named: $(cat out.txt)"
answer SDI_HR_INTVL_Time 120
run field/north.hvd
expect_rc $? 0 "regenerate with another parked interval"
grep -qx "warning: .*field/north.hvd: erases tables: north.cr6: Parked" err.txt \
  || fail "no warning of the erased table: $(cat err.txt)"

# The register map, PDF and CSV, into another folder; the map counts in --check.
run --map --overview --out mapped fleet/south.hvd
expect_rc $? 0 "register map"
head -c 4 mapped/south_SCADAMap.pdf | grep -q "%PDF" || fail "no register map PDF"
[[ $(head -1 mapped/south_SCADAMap.csv) == $'Row,Register,Data Type,Description,Step Number,Multiplier,Register Data Type,Scaling Multiplier\r' ]] \
  || fail "CSV header: $(head -1 mapped/south_SCADAMap.csv)"
[[ -f mapped/south_Overview.txt ]] || fail "no overview"
rm mapped/south_SCADAMap.csv
run --check --map --overview --out mapped fleet/south.hvd
expect_rc $? 1 "check with the CSV missing"
grep -qx "missing: .*mapped/south_SCADAMap.csv" out.txt || fail "missing CSV not named: $(cat out.txt)"

# A register map left in the station's folder and not asked for: current while
# the registers are the map's; once they differ (here the map's data file is
# made to differ; the core tests change the steps), --check names it out of
# date without --map (exit 1), and regenerating without --map leaves it and
# warns.
run --map mapped/south.hvd
expect_rc $? 0 "register map beside the station"
run --check mapped/south.hvd
expect_rc $? 0 "check with the map kept and current"
printf '99,40999,Float,Left over,1,1,32 bit,1\r\n' >>mapped/south_SCADAMap.csv
run --check mapped/south.hvd
expect_rc $? 1 "check with the map kept and out of date"
grep -qx "out of date: .*mapped/south_SCADAMap.pdf" out.txt || fail "stale map not named: $(cat out.txt)"
grep -qx "out of date: .*mapped/south_SCADAMap.csv" out.txt || fail "stale map data not named: $(cat out.txt)"
map_before=$(md5sum <mapped/south_SCADAMap.pdf)
run mapped/south.hvd
expect_rc $? 0 "regenerate with the map kept"
grep -q "south_SCADAMap.pdf: kept, out of date; regenerate with --map" err.txt || fail "no warning: $(cat err.txt)"
[[ $(md5sum <mapped/south_SCADAMap.pdf) == "$map_before" ]] || fail "the kept map was changed"

# The overview written with --overview above is kept the same way: current in
# the checks above; once it no longer describes the station (here edited by
# hand; the core tests change an answer), --check names it out of date without
# --overview, and regenerating leaves it and warns.
# The data file was edited by hand since regenerate wrote it: replacing it is asked for.
run --map mapped/south.hvd
expect_rc $? 2 "register map data edited by hand"
grep -q "edited outside Halverd.*south_SCADAMap.csv" err.txt || fail "the edited map data is not named: $(cat err.txt)"
run --map --replace-edited mapped/south.hvd
expect_rc $? 0 "register map drawn again"
printf 'A line of another configuration\r\n' >>mapped/south_Overview.txt
run --check mapped/south.hvd
expect_rc $? 1 "check with the overview kept and out of date"
[[ $(cat out.txt) == "out of date: "*"mapped/south_Overview.txt" ]] || fail "stale overview not named alone: $(cat out.txt)"
overview_before=$(md5sum <mapped/south_Overview.txt)
run mapped/south.hvd
expect_rc $? 0 "regenerate with the overview kept"
grep -q "south_Overview.txt: kept, out of date; regenerate with --overview" err.txt || fail "no warning: $(cat err.txt)"
[[ $(md5sum <mapped/south_Overview.txt) == "$overview_before" ]] || fail "the kept overview was changed"

# A program edited by hand after regenerate wrote it: --check names it, regenerate
# leaves the station alone (exit 2, naming the file), --replace-edited writes it,
# and the history's digests are those of the files written.
mkdir -p hand
cp fleet/north.hvd hand/
run hand/north.hvd
expect_rc $? 0 "regenerate a station for the history"
echo "' an extra sensor line" >>hand/north.cr6
edited=$(md5sum <hand/north.cr6)
run --check hand/north.hvd
expect_rc $? 1 "check of a program edited by hand"
grep -qx "edited: .*hand/north.cr6" out.txt || fail "the edited program is not named: $(cat out.txt)"
run hand/north.hvd
expect_rc $? 2 "regenerate over a program edited by hand"
grep -q "north.cr6 (since " err.txt || fail "the edited program is not named: $(cat err.txt)"
[[ $(md5sum <hand/north.cr6) == "$edited" ]] || fail "the edited program was replaced"
run --replace-edited hand/north.hvd
expect_rc $? 0 "regenerate with --replace-edited"
[[ $(md5sum <hand/north.cr6) == "$edited" ]] && fail "the edited program was not replaced"
[[ $(head -1 hand/north_History.csv) == "Entry,Time (UTC),User,Computer,"* ]] || fail "history header: $(head -1 hand/north_History.csv)"
# The last entry's file rows (entry 2): name and digest.
rows=$(awk -F, '$1 == 2 && $11 == "file written" { print $13 " " $16 }' hand/north_History.csv)
[[ -n $rows ]] || fail "no file rows in the history: $(cat hand/north_History.csv)"
while read -r name digest; do
  [[ $(sha256sum <"hand/$name" | cut -d' ' -f1) == "$digest" ]] || fail "digest of $name in the history is not sha256sum's"
done <<<"$rows"
grep -q "hand/north.cr6" <<<"$(awk -F, '$1 == 2' hand/north_History.csv)" && fail "a row names a path"
"$halverd" history hand/north.hvd >out.txt 2>err.txt
expect_rc $? 0 "halverd history"
[[ $(head -1 out.txt) == "Entry 2, "*": regenerate by "* ]] || fail "history prints: $(cat out.txt)"
grep -q "file north.cr6: changed, SHA-256 $(sha256sum <hand/north.cr6 | cut -d' ' -f1)" out.txt || fail "history lacks the digest: $(cat out.txt)"
# A history damaged by hand is kept; the next entry starts a new one beside it.
printf '3,cut short' >>hand/north_History.csv
damaged=$(md5sum <hand/north_History.csv)
run hand/north.hvd
expect_rc $? 0 "regenerate with a damaged history"
grep -q "north_History.csv.*cannot be read" err.txt || fail "the damaged history is not said: $(cat err.txt)"
[[ $(md5sum <hand/north_History.csv) == "$damaged" ]] || fail "the damaged history was changed"
[[ $(awk -F, '$1 == 1' hand/north_History-2.csv | wc -l) -gt 0 ]] || fail "no new history: $(ls hand)"

# No version named, none in the station file and two in the library: a clear
# error listing them.
cp "$src/tests/cli/stations/north.hvd" fleet/unnamed.hvd
"$halverd" regenerate --library lib fleet/unnamed.hvd >out.txt 2>err.txt
expect_rc $? 2 "ambiguous version"
grep -q "V34.2, V35.0" err.txt || fail "the versions are not listed: $(cat err.txt)"

# A station written with a version records it (codeid), and is regenerated
# with it when none is named.
grep -qx "codeid=V35.0" fleet/north.hvd || fail "the station file does not record its version"
"$halverd" regenerate --library lib fleet/north.hvd >out.txt 2>err.txt
expect_rc $? 0 "the station's own version"

# A station moved to an older version whose template marks only six
# constants, and back again: the station file keeps every answer, so every
# page passes with the older version and the first program comes back byte
# for byte but for its creation time.
mkdir -p moved lib/Profiler/V30.0
cp lib/Profiler/V34.2/Fltbin.dld lib/Profiler/V30.0/
sed -E -e 's/V34\.2/V30.0/g' \
  -e "/'#(ProgVersion|PFL_Direction|PFL_StepType|PFL_BottomDepthType|COM_Mode|SDI_Output_Num|TBL_Depth_[0-9]+)#/! s/ *'#[A-Za-z_0-9]+#//" \
  lib/Profiler/V34.2/Flt1000.dlt >lib/Profiler/V30.0/Flt1000.dlt
[[ $(grep -c "^Const PFL_Cable_length = [0-9.]*$" lib/Profiler/V30.0/Flt1000.dlt) -eq 1 ]] \
  || fail "the older template still marks the cable length"
cp fleet/north.hvd moved/
"$halverd" regenerate --library lib --profile-version V35.0 moved/north.hvd >out.txt 2>err.txt
expect_rc $? 0 "moved station, first with V35.0"
first=$(grep -v "^'Time Created = " moved/north.cr6)
"$halverd" regenerate --library lib --profile-version V30.0 moved/north.hvd >out.txt 2>err.txt
expect_rc $? 0 "moved station, with V30.0: $(cat err.txt)"
for key in PFL_Cable_length=100.00 PFL_Start_Depth_X=1.0 PFL_Step_Distance=1.0 PFL_INTVL_Time=360; do
  grep -qx "$key" moved/north.hvd || fail "the station file written with V30.0 lost $key"
done
"$halverd" regenerate --library lib --profile-version V35.0 moved/north.hvd >out.txt 2>err.txt
expect_rc $? 0 "moved station, back to V35.0: $(cat err.txt)"
[[ $(grep -v "^'Time Created = " moved/north.cr6) == "$first" ]] || fail "V35.0 after V30.0 wrote another program"
rm -r lib/Profiler/V30.0

# The library no longer holds the version the station was finished with: no
# silent move to another one, with or without --check, until one is named.
mkdir -p oldlib/Profiler
cp -r lib/Profiler/V34.2 oldlib/Profiler/
for mode in "" --check; do
  "$halverd" regenerate --library oldlib $mode fleet/north.hvd >out.txt 2>err.txt
  expect_rc $? 2 "recorded version missing ${mode:-(writing)}"
  grep -q 'finished with the profile version "V35.0".*(versions: V34.2)' err.txt \
    || fail "the missing version is not named ${mode:-(writing)}: $(cat err.txt)"
done
"$halverd" regenerate --library oldlib --profile-version V34.2 fleet/north.hvd >out.txt 2>err.txt
expect_rc $? 0 "recorded version missing, another named"

if ((failures)); then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "regenerate command: all checks passed"
