#!/usr/bin/env bash
# Builds the Windows installer and proves it under Wine:
#
#   1. build-windows/halverd-<version>-x64.msi, made with wixl from
#      packaging/halverd.wxs and the deployed folder of scripts/windows-app.sh
#      (the zip's contents): its file list is read from that folder by
#      wixl-heat, since the DLLs in it come from the import walk; the version,
#      the product's name and its vendor are the project's (CMakeLists.txt);
#   2. for the upgrade checks only, another build of the same version and
#      one with a higher version (build-windows/msi-test/);
#   3. tests/cli/windows_install.sh in a throwaway Wine prefix of its own:
#      the installer's tables, install, the program answering from the
#      install folder, the Start menu shortcut and the station file type, a
#      station opened through its type (screenshot read by OCR, kept in
#      build-windows/windows-open-station.png), the upgrade and the uninstall.
#
# Ends with "Windows installer tests (wixl, Wine): N passed, N failed" and
# exits non-zero when anything failed. Run by scripts/windows-app.sh; alone
# once that has made the deployed folder.
#
#   HALVERD_WINDOWS_BUILD=DIR   the Windows build (default build-windows/)
#   HALVERD_BUILD_DIR=DIR       the native build (its screen grabber)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HALVERD_WINDOWS_BUILD:-$root/build-windows}"
native="${HALVERD_BUILD_DIR:-$root/build}"
version="$(sed -n 's/^project(Halverd VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
product_name="$(sed -n 's/^set(HALVERD_PRODUCT_NAME "\(.*\)")$/\1/p' "$root/CMakeLists.txt")"
vendor="$(sed -n 's/^set(HALVERD_VENDOR "\(.*\)")$/\1/p' "$root/CMakeLists.txt")"
folder="$build/halverd-$version-windows-x64"
icon="$build/app/images/images/water-wave.ico"
started=$SECONDS
step() { printf '== Windows installer: %s (%ds)\n' "$1" $((SECONDS - started)); }

# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
ensure_packages step wixl msitools wine64 xvfb xauth tesseract-ocr tesseract-ocr-eng

for needed in "$folder/halverd.exe" "$icon" "$native/tests/halverd_grabscreen"; do
  if [[ ! -e $needed ]]; then
    echo "Windows installer: $needed is missing (scripts/windows-app.sh and the native build make it)" >&2
    exit 1
  fi
done

# The next patch version: one more in the third place (2.7 gives 2.7.1).
next_patch() {
  local major minor patch
  IFS=. read -r major minor patch _ <<<"$1"
  printf '%s.%s.%s' "$major" "$minor" $((${patch:-0} + 1))
}

# build_msi VERSION OUT.msi: the installer of the deployed folder. wixl takes
# its sources relative to the folder it runs in, so it runs in a stage folder
# that links the payload and the icon.
build_msi() {
  local v=$1 out=$2 stage status=0
  stage="$(mktemp -d "$build/msi-stage.XXXXXX")"
  ln -s "$folder" "$stage/payload"
  cp "$icon" "$stage/halverd.ico"
  # halverd.exe is declared in the .wxs itself, with its shortcut and file
  # type; everything else of the folder is listed here.
  (cd "$folder" && find . -type f ! -path ./halverd.exe | LC_ALL=C sort |
     wixl-heat -p ./ --directory-ref INSTALLDIR --component-group Payload --var var.Payload --win64) \
    >"$stage/payload.wxs"
  mkdir -p "$(dirname "$out")"
  (cd "$stage" && wixl -a x64 -D Version="$v" -D ProductName="$product_name" -D Vendor="$vendor" -D NextPatchVersion="$(next_patch "$v")" -D Payload=payload \
     -D Icon=halverd.ico -D Win64=yes -o "$out.partial" "$root/packaging/halverd.wxs" payload.wxs) \
    >"$stage/wixl.log" 2>&1 || status=$?
  # wixl reports an attribute it does not know as a warning and leaves it out.
  if ((status == 0)) && grep -q 'WARNING\|CRITICAL' "$stage/wixl.log"; then status=1; fi
  if ((status)); then
    cat "$stage/wixl.log" >&2
    rm -rf "$stage" "$out.partial"
    echo "Windows installer: wixl failed for $out" >&2
    return 1
  fi
  mv "$out.partial" "$out"
  rm -rf "$stage"
}

# For the upgrade check: a higher version.
newer="$(next_patch "$version")"

step "building halverd-$version-x64.msi"
msi="$build/halverd-$version-x64.msi"
build_msi "$version" "$msi"
step "halverd-$version-x64.msi: $(du -k "$msi" | cut -f1) KB"
# For the upgrade checks: another build of the same version (another product
# code), and a higher version.
rebuilt_msi="$build/msi-test/halverd-$version-x64-rebuilt.msi"
build_msi "$version" "$rebuilt_msi"
newer_msi="$build/msi-test/halverd-$newer-x64.msi"
build_msi "$newer" "$newer_msi"

# shellcheck source=scripts/wine.sh
source "$root/scripts/wine.sh"
logs="$build/msi-test"
step "starting Wine"
wine_start "$logs" || { echo "Windows installer: Wine could not be started" >&2; exit 1; }
wine_fonts

step "installing, opening, upgrading and removing under Wine"
log="$logs/install.log"
HALVERD_WINE="$wine" HALVERD_WINESERVER="$wineserver" "$root/tests/cli/windows_install.sh" \
  "$msi" "$version" "$rebuilt_msi" "$newer_msi" "$newer" "$folder" "$root" "$native/tests/halverd_grabscreen" \
  "$build/windows-open-station.png" >"$log" 2>&1 || true
sed 's/^/  /' "$log"
passed="$(grep -c '^ok ' "$log" || true)"
failed="$(grep -c '^FAIL' "$log" || true)"
# A run that ended before its checks did counts as a failure.
grep -q '^done$' "$log" || failed=$((failed + 1))

step "done"
echo "Windows installer tests (wixl, Wine): $passed passed, $failed failed"
((failed == 0))
