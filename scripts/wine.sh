# Wine for the Windows test runs; sourced by windows-core.sh and
# windows-app.sh, never run on its own.
#
#   wine_start LOGDIR   finds Wine, makes a throwaway prefix (nothing of an
#                       earlier run, or of the user's own Wine, can make a test
#                       pass or fail), starts it, and removes it on exit.
#                       Sets $wine and $wineserver.
#   wine_fonts          gives the prefix known fonts: DejaVu Sans and
#                       Liberation Sans (from the install script's packages)
#                       in its Fonts folder, and Windows' UI families
#                       replaced by DejaVu Sans, so that no text is drawn in
#                       whatever face Wine's substitution happens to find.

wine_start() {
  local logdir="$1" candidate
  wine="" wineserver=""
  for candidate in wine64 /usr/lib/wine/wine64 wine; do
    if command -v "$candidate" >/dev/null 2>&1; then wine="$(command -v "$candidate")"; break; fi
  done
  for candidate in wineserver /usr/lib/wine/wineserver64 /usr/lib/wine/wineserver; do
    if command -v "$candidate" >/dev/null 2>&1; then wineserver="$(command -v "$candidate")"; break; fi
  done
  if [[ -z "$wine" || -z "$wineserver" ]]; then
    echo "no Wine found (package wine64)" >&2
    return 1
  fi
  wine_prefix="$(mktemp -d "${TMPDIR:-/tmp}/halverd-wine.XXXXXX")"
  trap wine_stop EXIT
  # No Mono or Gecko installer, no debug channels, and no menu builder: the
  # shortcuts and file types an installer registers in the prefix must not
  # become desktop entries and MIME types in the user's own home. A UTF-8
  # locale, whatever the caller's: Wine stores a Windows file name in the
  # Linux one's encoding, and in the plain C locale a name such as
  # "Målestation Øresund – Süd" cannot be made at all.
  export WINEPREFIX="$wine_prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=" WINEARCH=win64
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  unset LANGUAGE
  if ! DISPLAY= WAYLAND_DISPLAY= timeout 300 "$wine" wineboot --init >"$logdir/wineboot.log" 2>&1; then
    cat "$logdir/wineboot.log"
    echo "wineboot failed" >&2
    return 1
  fi
  "$wineserver" -w || true
}

wine_stop() {
  if [[ -n "${wine_prefix:-}" ]]; then
    WINEPREFIX="$wine_prefix" "$wineserver" -k >/dev/null 2>&1 || true
    rm -rf "$wine_prefix"
    wine_prefix=""
  fi
}

# The TrueType files of the families the tests and the screenshots use.
wine_font_files() {
  local f
  for f in /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
           /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
           /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf \
           /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf \
           /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf \
           /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf \
           /usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf \
           /usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf; do
    if [[ ! -f $f ]]; then
      echo "missing font $f (packages fonts-dejavu-core, fonts-liberation2)" >&2
      return 1
    fi
    echo "$f"
  done
}

wine_fonts() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" family
  mkdir -p "$fonts"
  wine_font_files | xargs -I{} cp {} "$fonts/"
  for family in "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma" "Segoe UI" "Microsoft Sans Serif"; do
    DISPLAY= "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$family" /t REG_SZ /d "DejaVu Sans" /f \
      >/dev/null 2>&1
  done
  "$wineserver" -w || true
}
