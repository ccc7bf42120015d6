#!/usr/bin/env bash
# Starts the Windows build of the wizard under Wine with the windows platform
# on an Xvfb display of its own, waits until the Start page is on the screen
# with readable text (its texts read back from a screenshot by OCR), and keeps
# that screenshot. Run inside a started Wine prefix (scripts/windows-app.sh).
#   windows_start.sh HALVERD_EXE GRABSCREEN OUT.png
#   (HALVERD_WINE, HALVERD_WINESERVER: Wine's programs)
set -uo pipefail

exe=$1
grab=$2
shot=$3
wine=${HALVERD_WINE:-wine}
wineserver=${HALVERD_WINESERVER:-wineserver}
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number.
display=""
for n in $(seq 90 120); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=":$n"; break; fi
done
[[ -n $display ]] || { echo "FAIL: no free X display"; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done

# Wine's desktop, started by earlier runs without a display, has no display
# driver: it is stopped, so that this start brings one up on the Xvfb display.
"$wineserver" -k 2>/dev/null
"$wineserver" -w 2>/dev/null

# Started from its own folder, as a double click in Explorer does: the code
# library beside it is the one in use.
(cd "$(dirname "$exe")" && DISPLAY=$display exec "$wine" "$(basename "$exe")") >"$work/halverd.log" 2>&1 &
pids+=($!)

# The texts the Start page must show, as OCR reads them.
expected=("Welcome to the Vantrel Halverd" "Wizard Operation" "Modify existing station" "Logger Type"
          "Load Defaults" "Version:")
deadline=$((SECONDS + 240))
while ((SECONDS < deadline)); do
  sleep 2
  DISPLAY=$display "$grab" "$work/shot.png" 2>/dev/null || continue
  tesseract "$work/shot.png" "$work/ocr" >/dev/null 2>&1 || continue
  missing=()
  for text in "${expected[@]}"; do grep -qF "$text" "$work/ocr.txt" || missing+=("$text"); done
  if ((${#missing[@]} == 0)); then
    cp "$work/shot.png" "$shot"
    echo "ok the Start page is shown with readable text (screenshot $shot)"
    exit 0
  fi
done
cp "$work/shot.png" "$shot" 2>/dev/null
echo "FAIL: after 240 s the screen does not show: ${missing[*]:-anything}"
echo "  OCR read: $(tr '\n' ' ' <"$work/ocr.txt" 2>/dev/null | head -c 400)"
echo "  wine said: $(tail -n 5 "$work/halverd.log" | tr '\n' ' ')"
exit 1
