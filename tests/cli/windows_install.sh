#!/usr/bin/env bash
# The Windows installer, read back with msiinfo and run under Wine:
#   - its tables: a 64-bit per-machine package of the project's version with
#     the fixed upgrade code, every file of the deployed folder, the Start
#     menu shortcut and the station file type;
#   - "msiexec /i /qn" puts the deployed folder, unchanged, into
#     C:\Program Files\Halverd; halverd.exe --version answers from there;
#   - the Start menu shortcut "Halverd" and the station file type's keys;
#   - a station file opened through its type, as a double click in Explorer
#     does, starts the wizard on that station: the Start page in "Modify
#     existing station" with the station's file, read from a screenshot by
#     OCR;
#   - another build of the same version, and then a newer version, replace
#     the installed one (one entry among the installed programs), and the
#     older one is then refused;
#   - "msiexec /x /qn" leaves no installed file, shortcut or key, and leaves
#     the user's own code library in the user's data folder.
# Prints "ok NAME" for each check that holds and "FAIL: ..." for each that
# does not, and "done" when every check has run. Run inside a started,
# throwaway Wine prefix (scripts/windows-msi.sh): it installs into it.
#   windows_install.sh MSI VERSION REBUILT_MSI NEWER_MSI NEWER_VERSION FOLDER SOURCE_DIR GRABSCREEN OUT.png
#   (HALVERD_WINE, HALVERD_WINESERVER: Wine's programs; WINEPREFIX: the prefix)
set -uo pipefail

msi=$1 version=$2 rebuilt_msi=$3 newer_msi=$4 newer=$5 folder=$6 src=$7 grab=$8 shot=$9
wine=${HALVERD_WINE:-wine}
wineserver=${HALVERD_WINESERVER:-wineserver}
# Nothing is shown but the wizard, on an Xvfb display of its own: an
# installer or program that tried to open a window anywhere else fails.
unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
ok() { echo "ok $*"; }
fail() { echo "FAIL: $*"; }
check() {  # $1: what holds; the rest: the command that shows it
  local what=$1
  shift
  if "$@"; then ok "$what"; else fail "$what"; fi
}

winpath() { local p; p="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; printf 'Z:%s' "${p//\//\\}"; }
drive_c="$WINEPREFIX/drive_c"
installed="$drive_c/Program Files/Halverd"
exe_win='C:\Program Files\Halverd\halverd.exe'
# The Start menu folder of a per-machine install is the one for all users on
# Windows; Wine's installer takes the installing user's for it.
menus=("$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
       "$drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs")
shortcut=""
find_shortcut() {
  local m
  shortcut=""
  for m in "${menus[@]}"; do
    if [[ -f $m/Halverd.lnk ]]; then shortcut="$m/Halverd.lnk"; return 0; fi
  done
  return 1
}
upgrade_code="$(sed -n 's/.*UpgradeCode="\([0-9A-Fa-f-]*\)".*/{\1}/p' "$src/packaging/halverd.wxs")"

# --- the tables --------------------------------------------------------------
# table MSI NAME: its rows, tab-separated, without the three header lines.
table() { msiinfo export "$1" "$2" | tr -d '\r' | tail -n +4; }
property() { table "$1" Property | awk -F'\t' -v k="$2" '$1 == k { print $2 }'; }

msiinfo tables "$msi" | tr -d '\r' >"$work/tables"
missing=()
for t in File Component Directory Shortcut Registry Upgrade Icon Property; do
  grep -qx "$t" "$work/tables" || missing+=("$t")
done
if ((${#missing[@]} == 0)); then ok "the installer has its tables"; else fail "tables missing: ${missing[*]}"; fi

summary="$(msiinfo suminfo "$msi" | tr -d '\r')"
check "a 64-bit package (template x64)" grep -qx 'Template: x64;1033' <<<"$summary"
props="ProductName=$(property "$msi" ProductName) Manufacturer=$(property "$msi" Manufacturer)"
props+=" ProductVersion=$(property "$msi" ProductVersion) ALLUSERS=$(property "$msi" ALLUSERS)"
if [[ $props == "ProductName=Halverd Manufacturer=Vantrel ProductVersion=$version ALLUSERS=1" ]]; then
  ok "Halverd $version by Vantrel, per machine"
else
  fail "the product's properties are $props"
fi
codes="$(property "$msi" UpgradeCode) $(property "$newer_msi" UpgradeCode)"
if [[ -n $upgrade_code && $codes == "$upgrade_code $upgrade_code" ]] \
   && [[ $(property "$msi" ProductCode) != "$(property "$newer_msi" ProductCode)" ]] \
   && [[ $(property "$newer_msi" ProductVersion) == "$newer" ]]; then
  ok "one upgrade code, a product code per build"
else
  fail "upgrade codes $codes (expected $upgrade_code), product codes $(property "$msi" ProductCode) $(property "$newer_msi" ProductCode)"
fi
if table "$msi" Upgrade | grep -q "^$upgrade_code"$'\t\t'"$version"$'\t.*\tWIX_UPGRADE_DETECTED$' \
   && table "$msi" Upgrade | grep -q "^$upgrade_code"$'\t'"$version"$'\t'"$newer"$'\t\t256\t.*\tSAME_VERSION_DETECTED$' \
   && table "$msi" InstallExecuteSequence | grep -q '^RemoveExistingProducts'$'\t'; then
  ok "older versions and other builds of this one are found and removed"
else
  fail "the Upgrade table or RemoveExistingProducts is missing: $(table "$msi" Upgrade | tr '\n' ' ')"
fi
# Every file of the deployed folder, by name, and no other.
(cd "$folder" && find . -type f -printf '%f\n' | LC_ALL=C sort) >"$work/files.expected"
table "$msi" File | cut -f3 | sed 's/^[^|]*|//' | LC_ALL=C sort >"$work/files.msi"
if cmp -s "$work/files.expected" "$work/files.msi"; then
  ok "every file of the deployed folder ($(wc -l <"$work/files.msi") files)"
else
  fail "the installer's files differ from the folder's: $(diff "$work/files.expected" "$work/files.msi" | head -n 10 | tr '\n' ' ')"
fi
if table "$msi" Component | awk -F'\t' '$4 % 512 < 256 { bad = 1 } END { exit bad }'; then
  ok "64-bit components"
else
  fail "a component is not marked 64-bit"
fi
check "the Start menu shortcut Halverd with the program's icon" \
  grep -q $'^[^\t]*\tProgramMenuFolder\tHalverd\tProgram\t\[#halverd.exe\]\t.*\thalverd.ico\t0\t' \
  <<<"$(table "$msi" Shortcut)"
registry="$(table "$msi" Registry | cut -f2-5 | LC_ALL=C sort)"
expected_registry="$(LC_ALL=C sort <<'EOF'
2	Software\Classes\.hvd		Halverd.Station
2	Software\Classes\Halverd.Station		Halverd station
2	Software\Classes\Halverd.Station\DefaultIcon		[#halverd.exe],0
2	Software\Classes\Halverd.Station\shell\open\command		"[#halverd.exe]" "%1"
EOF
)"
if [[ $registry == "$expected_registry" ]]; then
  ok "the station file type's registry values"
else
  fail "the Registry table holds: $(tr '\n\t' '| ' <<<"$registry")"
fi

# --- under Wine --------------------------------------------------------------
msiexec() { timeout 900 nice "$wine" msiexec "$@" >"$work/msiexec.log" 2>&1; }
# reg_default KEY: the key's default value; fails when the key is missing.
reg_default() {
  local out
  out="$("$wine" reg query "$1" /ve 2>/dev/null | tr -d '\r')" || return 1
  sed -n 's/^ *(Default) *REG_SZ *//p' <<<"$out"
}
reg_exists() { "$wine" reg query "$1" >/dev/null 2>&1; }
# The installed programs named Halverd, one line "DisplayName DisplayVersion"
# each, from the Uninstall keys.
installed_programs() {
  "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' |
    awk '/^HKEY_/ { if (name != "") print name, ver; name = ""; ver = "" }
         $1 == "DisplayName" && $2 == "REG_SZ" { $1 = ""; $2 = ""; sub(/^ +/, ""); name = $0 }
         $1 == "DisplayVersion" && $2 == "REG_SZ" { ver = $3 }
         END { if (name != "") print name, ver }' | grep '^Halverd ' || true
}
same_tree() { diff -r "$folder" "$installed" >"$work/diff.txt" 2>&1; }

if msiexec /i "$(winpath "$msi")" /qn; then
  ok "msiexec /i /qn installs"
else
  fail "msiexec /i exited $?: $(tail -n 5 "$work/msiexec.log" | tr '\n' ' ')"
fi
if same_tree; then
  ok "C:\\Program Files\\Halverd holds the deployed folder, unchanged"
else
  fail "the install folder differs from the deployed folder: $(head -n 5 "$work/diff.txt" | tr '\n' ' ')"
fi
(cd "$work" && timeout 300 "$wine" "$exe_win" --version >out.txt 2>err.txt)
if [[ $(tr -d '\r' <"$work/out.txt") == "halverd $version" ]]; then
  ok "halverd.exe --version answers from the install folder"
else
  fail "--version from the install folder printed '$(cat "$work/out.txt")' ($(head -c 300 "$work/err.txt"))"
fi

# The shortcut holds its target (as the shell's list of the path's items),
# its working folder and its icon as UTF-16 strings.
if find_shortcut; then
  lnk="$(strings -el "$shortcut" | tr -d '\r' | tr '\n' '|')"
  if [[ $lnk == *'Program Files|Halverd|halverd.exe|'* && $lnk == *'\Documents\|'* \
        && $lnk == *'\halverd.ico|'* ]]; then
    ok "the Start menu shortcut Halverd starts the installed halverd.exe in the user's Documents, with its icon"
  else
    fail "the shortcut does not name the program, the Documents folder and the icon: $lnk"
  fi
else
  fail "no Start menu shortcut Halverd.lnk (found: $(cd "$drive_c" && find . -iname '*.lnk' | tr '\n' ' '))"
fi

declare -A want=(
  ['HKCR\.hvd']='Halverd.Station'
  ['HKCR\Halverd.Station']='Halverd station'
  ['HKCR\Halverd.Station\DefaultIcon']="$exe_win,0"
  ['HKCR\Halverd.Station\shell\open\command']="\"$exe_win\" \"%1\""
)
wrong=()
for key in "${!want[@]}"; do
  got="$(reg_default "$key")" || got="(no key)"
  [[ $got == "${want[$key]}" ]] || wrong+=("$key = $got")
done
if ((${#wrong[@]} == 0)); then
  ok "the .hvd type \"Halverd station\" with its icon, opened by halverd.exe \"%1\""
else
  fail "registry: ${wrong[*]}"
fi

# Another build of the same version replaces this one.
if msiexec /i "$(winpath "$rebuilt_msi")" /qn && [[ $(installed_programs) == "Halverd $version" ]] && same_tree; then
  ok "another build of $version replaces the installed one (one entry among the installed programs)"
else
  fail "after another build of $version: installed programs $(installed_programs | tr '\n' ';'); $(tail -n 3 "$work/msiexec.log" | tr '\n' ' ') $(head -n 3 "$work/diff.txt" | tr '\n' ' ')"
fi

# A station opened through its file type, as Explorer's double click does
# (start looks the type up and runs its registered open command): from a
# folder without a code library, with a space in its name, on an Xvfb display
# of its own.
display=""
for n in $(seq 90 120); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=":$n"; break; fi
done
mkdir -p "$work/Harbour stations"
station="$work/Harbour stations/Harbour North.hvd"
cp "$src/tests/cli/stations/north.hvd" "$station"
if [[ -z $display ]]; then
  fail "no free X display for the wizard"
else
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done
  # Wine's desktop, started without a display by the steps before, is
  # stopped, so that this start brings one up on the Xvfb display.
  "$wineserver" -k 2>/dev/null
  "$wineserver" -w 2>/dev/null
  (cd "$work" && DISPLAY=$display nice "$wine" start /unix "$station") >"$work/open.log" 2>&1
  start_page=("Welcome to the Vantrel Halverd" "Wizard Operation" "Modify existing station")
  # The opened station's file is named under the library on the Start page (its
  # name alone: OCR may read the extension as ". hvd").
  the_station=("Harbour North")
  seen_start=0 seen_station=0
  deadline=$((SECONDS + 240))
  while ((SECONDS < deadline)); do
    sleep 2
    DISPLAY=$display "$grab" "$work/shot.png" "$work/shot-large.png" 2>/dev/null || continue
    tesseract "$work/shot-large.png" "$work/ocr" >/dev/null 2>&1 || continue
    missing=()
    for text in "${start_page[@]}"; do grep -qF "$text" "$work/ocr.txt" || missing+=("$text"); done
    ((${#missing[@]})) && continue
    seen_start=1
    missing=()
    for text in "${the_station[@]}"; do grep -qF "$text" "$work/ocr.txt" || missing+=("$text"); done
    if ((${#missing[@]} == 0)); then seen_station=1; break; fi
  done
  cp "$work/shot.png" "$shot" 2>/dev/null
  if ((seen_start)); then
    ok "a station file opened through its type starts the wizard (screenshot $shot)"
  else
    fail "after 240 s no Start page is on the screen; OCR read: $(tr '\n' ' ' <"$work/ocr.txt" 2>/dev/null | head -c 300); start said: $(tail -n 3 "$work/open.log" | tr '\n' ' ')"
  fi
  if ((seen_station)); then
    ok "the wizard shows that station in \"Modify existing station\""
  else
    fail "the Start page does not show the opened station (${missing[*]:-nothing read}); OCR read: $(tr '\n' ' ' <"$work/ocr.txt" 2>/dev/null)"
  fi
  "$wineserver" -k 2>/dev/null
  "$wineserver" -w 2>/dev/null
fi

# The user's own library, made by that start from the installed one. A file
# of the user's own is put in it: the uninstall must leave both.
user_library="$(find "$drive_c/users" -path '*/AppData/Roaming/halverd/roredidezovo' -type d 2>/dev/null | head -n 1)"
if [[ -n $user_library && -d $user_library/Profiler ]]; then
  ok "the user's library was made from the installed one ($(basename "$(dirname "$(dirname "$(dirname "$(dirname "$user_library")")")")")'s data folder)"
  echo "an engineer's own note" >"$user_library/MET/my-note.txt"
else
  fail "no user's library in the user's data folder after the wizard ran"
fi

# The newer version replaces the older: one entry among the installed programs.
if msiexec /i "$(winpath "$newer_msi")" /qn; then
  ok "the newer installer ($newer) installs over $version"
else
  fail "msiexec /i of $newer exited $?: $(tail -n 5 "$work/msiexec.log" | tr '\n' ' ')"
fi
programs="$(installed_programs)"
if [[ $programs == "Halverd $newer" ]]; then
  ok "one entry among the installed programs: Halverd $newer"
else
  fail "the installed programs are: $(tr '\n' ';' <<<"${programs:-none}")"
fi
if same_tree && find_shortcut && [[ $(reg_default 'HKCR\.hvd') == Halverd.Station ]]; then
  ok "after the upgrade the program, its shortcut and file type are in place"
else
  fail "after the upgrade: $(head -n 5 "$work/diff.txt" | tr '\n' ' ') shortcut $(find_shortcut && echo present || echo missing)"
fi
if msiexec /i "$(winpath "$msi")" /qn; then
  fail "the older installer ($version) installed over $newer"
elif [[ $(installed_programs) == "Halverd $newer" ]]; then
  ok "the older installer is refused over the newer version"
else
  fail "after the refused older installer the installed programs are: $(installed_programs | tr '\n' ';')"
fi

# The uninstall.
if msiexec /x "$(winpath "$newer_msi")" /qn; then
  ok "msiexec /x /qn uninstalls"
else
  fail "msiexec /x exited $?: $(tail -n 5 "$work/msiexec.log" | tr '\n' ' ')"
fi
# The installer also keeps the shortcut's icon in Windows' installer folder.
cached_icons="$(find "$drive_c/windows/Installer" -iname halverd.ico 2>/dev/null)"
if [[ ! -e $installed && -z $cached_icons ]]; then
  ok "no installed file or folder is left"
else
  fail "left: $(cd "$installed" 2>/dev/null && find . | head -n 10 | tr '\n' ' ') $cached_icons"
fi
if find_shortcut; then fail "the shortcut $shortcut is left"; else ok "no shortcut is left"; fi
left=()
for key in 'HKLM\Software\Classes\.hvd' 'HKLM\Software\Classes\Halverd.Station'; do
  reg_exists "$key" && left+=("$key")
done
[[ -n $(installed_programs) ]] && left+=("an Uninstall entry: $(installed_programs | tr '\n' ' ')")
if ((${#left[@]} == 0)); then ok "no registry key is left"; else fail "left in the registry: ${left[*]}"; fi
if [[ -n $user_library && -f $user_library/MET/my-note.txt && -d $user_library/Profiler ]]; then
  ok "the user's own library stays in the user's data folder"
else
  fail "the user's library ${user_library:-(none)} was removed or changed"
fi
echo "done"
