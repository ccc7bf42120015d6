#!/usr/bin/env bash
# Builds the wizard for 64-bit Windows and proves it under Wine:
#
#   1. Qt for Windows, built once and cached (scripts/qt-windows.sh);
#   2. halverd.exe and the page test binary, cross-built in build-windows/app
#      by the project's own CMake files;
#   3. the deployable folder and build-windows/halverd-6.3-windows-x64.zip:
#      halverd.exe, the Qt and MinGW DLLs it loads, its plugins and the sample
#      code library as roredidezovo; the installer
#      build-windows/halverd-6.3-x64.msi of the same folder is built and
#      proven after the tests below, by scripts/windows-msi.sh;
#   4. under Wine: every page and end-to-end test class (offscreen, with the
#      fonts the tests name), the command line's console output, a parallel
#      regenerate of one folder, and one start of the wizard with the windows
#      platform on an Xvfb display, whose screenshot must show the Start
#      page's texts (read back by OCR) and is kept in
#      build-windows/windows-start.png.
#
# Ends with "Windows app tests (MinGW-w64, Wine): N passed, N failed, N skipped",
# then the installer's own "Windows installer tests (wixl, Wine): N passed,
# N failed", and exits non-zero when anything failed.
#
#   HALVERD_WINDOWS_BUILD=DIR   build somewhere else than build-windows/
#   HALVERD_BUILD_DIR=DIR       the native build (its screen grabber)
#   extra arguments: page test class names to run instead of all
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
build="${HALVERD_WINDOWS_BUILD:-$root/build-windows}"
native="${HALVERD_BUILD_DIR:-$root/build}"
version="$(sed -n 's/^project(Halverd VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
started=$SECONDS
step() { printf '== Windows app: %s (%ds)\n' "$1" $((SECONDS - started)); }
mkdir -p "$build"

# --- packages ----------------------------------------------------------------
# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
ensure_packages step cmake ninja-build ccache g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 xvfb \
  xauth tesseract-ocr tesseract-ocr-eng fonts-dejavu-core fonts-liberation2

# --- Qt, the app and its tests -----------------------------------------------
step "Qt for Windows"
qt="$("$root/scripts/qt-windows.sh" | tail -n1)"

step "cross-building halverd.exe and the page tests"
app="$build/app"
# One C++ runtime in the process: the app links MinGW's shared runtime, as
# Qt's DLLs do (the toolchain's -static is for the self-contained core tests).
cmake -S "$root" -B "$app" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS= -DHALVERD_BUILD_CORE_TESTS=OFF -DHALVERD_WERROR=ON \
  -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  >"$build/app-configure.log" 2>&1 || { cat "$build/app-configure.log"; echo "Windows app: configure failed" >&2; exit 1; }
nice cmake --build "$app" -j2 --target halverd page_tests >"$build/app-build.log" 2>&1 || {
  grep -n -m5 -A12 'error' "$build/app-build.log" || tail -n 40 "$build/app-build.log"
  echo "Windows app: the cross build failed (log: $build/app-build.log)" >&2
  exit 1
}

# --- the deployable folder ---------------------------------------------------
objdump=x86_64-w64-mingw32-objdump
runtime_dirs=("$qt/bin" "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
              /usr/x86_64-w64-mingw32/lib)

# Copies into $1 every DLL that the programs and plugins there load, found in
# Qt's bin folder or MinGW's runtime folders; Windows' own DLLs stay out.
copy_imports() {
  local dir="$1" changed=1 pe dll d
  while ((changed)); do
    changed=0
    while IFS= read -r pe; do
      while IFS= read -r dll; do
        [[ -e "$dir/$dll" ]] && continue
        for d in "${runtime_dirs[@]}"; do
          if [[ -f "$d/$dll" ]]; then cp "$d/$dll" "$dir/"; changed=1; break; fi
        done
      done < <("$objdump" -p "$pe" | sed -n 's/^\s*DLL Name: //p')
    done < <(find "$dir" -name '*.exe' -o -name '*.dll')
  done
}

# $1: folder; $2...: the plugins it needs, relative to Qt's plugins folder.
deploy() {
  local dir="$1" plugin
  shift
  rm -rf "$dir"
  mkdir -p "$dir"
  for plugin in "$@"; do
    mkdir -p "$dir/$(dirname "$plugin")"
    cp "$qt/plugins/$plugin" "$dir/$plugin"
  done
  cp "$app/halverd.exe" "$dir/"
  copy_imports "$dir"
}

step "deploying"
name="halverd-$version-windows-x64"
folder="$build/$name"
# The offscreen platform is regenerate's: it draws register maps without a
# window.
deploy "$folder" platforms/qwindows.dll platforms/qoffscreen.dll styles/qwindowsvistastyle.dll \
  imageformats/qico.dll
cp -r "$root/examples/roredidezovo" "$folder/roredidezovo"
find "$folder" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
rm -f "$build/$name.zip"
(cd "$build" && cmake -E tar cf "$name.zip" --format=zip "$name")
step "$name.zip: $(du -k "$build/$name.zip" | cut -f1) KB ($(du -sk "$folder" | cut -f1) KB unpacked)"

# The tests run from a folder of their own with the same DLLs and the
# offscreen platform.
tests="$build/tests"
deploy "$tests" platforms/qwindows.dll platforms/qoffscreen.dll styles/qwindowsvistastyle.dll imageformats/qico.dll
cp "$app/tests/page_tests.exe" "$tests/"
copy_imports "$tests"
mkdir -p "$tests/fonts"
# shellcheck source=scripts/wine.sh
source "$root/scripts/wine.sh"
wine_font_files | xargs -I{} cp {} "$tests/fonts/"

# --- under Wine --------------------------------------------------------------
step "starting Wine"
wine_start "$build" || { echo "Windows app: Wine could not be started" >&2; exit 1; }
wine_fonts
winpath() { local p; p="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; printf 'Z:%s' "${p//\//\\}"; }

passed=0 failed=0 skipped=0 failures=()
count() {  # $1: name, $2: passed, $3: failed, $4: skipped
  passed=$((passed + $2)) failed=$((failed + $3)) skipped=$((skipped + $4))
  if (($3)); then failures+=("$1"); fi
}

step "page and end-to-end tests under Wine"
classes=("$@")
if ((${#classes[@]} == 0)); then
  # One class a file, named after it, as the native ctest entries are.
  mapfile -t classes < <(cd "$root/tests" && ls pages/*Test.cpp e2e/*Test.cpp | sed 's|.*/||; s|\.cpp$||')
fi
logs="$build/test-logs"
rm -rf "$logs"; mkdir -p "$logs"
for class in "${classes[@]}"; do
  log="$logs/$class.log"
  set +e
  # From a folder of the Z: drive (Wine's view of /), so the absolute test
  # data paths compiled into the tests resolve.
  # Qt Test writes its report to a file: under Wine a console program's
  # standard output does not reach a redirected Linux descriptor.
  rm -f "$log"
  # Wine passes no QT_ variable on: the tests take the offscreen platform
  # by default and their fonts' folder as HALVERD_TEST_FONTS.
  (cd "$root" && DISPLAY= HALVERD_TEST_FONTS="$(winpath "$tests/fonts")" \
     timeout 1800 "$wine" "$tests/page_tests.exe" "$class" -o "$log,txt") >"$log.wine" 2>&1
  status=$?
  set -e
  [[ -f $log ]] || cp "$log.wine" "$log"
  tr -d '\r' <"$log" >"$log.txt" && mv "$log.txt" "$log"
  totals="$(sed -n 's/^Totals: \([0-9]*\) passed, \([0-9]*\) failed, \([0-9]*\) skipped.*/\1 \2 \3/p' "$log" | tail -n1)"
  if [[ -z $totals ]]; then
    echo "  $class: no result (exit status $status), see $log"
    count "$class" 0 1 0
    continue
  fi
  read -r p f s <<<"$totals"
  ((status == 0 || f > 0)) || f=1
  printf '  %-28s %4d passed, %d failed, %d skipped\n' "$class" "$p" "$f" "$s"
  ((f == 0)) || { grep -E '^FAIL!' "$log" | head -n 20 | sed 's/^/    /'; } || true
  count "$class" "$p" "$f" "$s"
done

# The command line on Windows: output reaches the console it was started from
# (here Wine's standard handles, redirected), no window is opened (there is
# no display), and a parallel regenerate of one folder is not disturbed by its
# shared library copies.
if ((${#@} == 0)); then
  step "command line under Wine"
  cli_log="$logs/cli.log"
  if (cd "$root" && DISPLAY= HALVERD_WINE="$wine" "$root/tests/cli/windows_cli.sh" "$folder/halverd.exe" "$root") \
       >"$cli_log" 2>&1; then
    count cli "$(grep -c '^ok ' "$cli_log")" 0 0
  else
    count cli "$(grep -c '^ok ' "$cli_log")" 1 0
  fi
  sed 's/^/  /' "$cli_log"

  step "the wizard with the windows platform on Xvfb"
  shot_log="$logs/start.log"
  if HALVERD_WINE="$wine" HALVERD_WINESERVER="$wineserver" "$root/tests/cli/windows_start.sh" "$folder/halverd.exe" "$native/tests/halverd_grabscreen" \
       "$build/windows-start.png" >"$shot_log" 2>&1; then
    count start 1 0 0
  else
    count start 0 1 0
  fi
  sed 's/^/  /' "$shot_log"
fi

step "done"
echo "Windows app tests (MinGW-w64, Wine): $passed passed, $failed failed, $skipped skipped"

# The installer of the same folder, proven in a Wine prefix of its own.
installer=0
if ((${#@} == 0)); then
  wine_stop
  HALVERD_WINDOWS_BUILD="$build" HALVERD_BUILD_DIR="$native" "$root/scripts/windows-msi.sh" || installer=1
fi
if ((failed)); then
  echo "Windows app: failed: ${failures[*]} (logs in $logs)" >&2
  exit 1
fi
if ((installer)); then
  echo "Windows app: the installer's tests failed (logs in $build/msi-test)" >&2
  exit 1
fi
