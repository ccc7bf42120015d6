#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when
# any of them is missing. Needs root or sudo.
set -euo pipefail

packages=(cmake ninja-build g++ ccache qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev
          libgtest-dev fonts-dejavu-core fonts-liberation2 xvfb xauth poppler-utils
          dpkg-dev file)
if [[ "${1:-}" == "--fuzz" ]]; then
  packages+=(clang libfuzzer-14-dev)
fi
# The package test (tests/cli/package_lint.sh) checks the Debian package with these.
packages+=(lintian
           appstream
           desktop-file-utils)
# The Windows build and its tests under Wine (scripts/qt-windows.sh,
# windows-core.sh, windows-app.sh), installed here at once: ./test builds Qt
# for Windows in the background while other steps run, and two apt-get runs
# at the same time would fight over dpkg's lock.
packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine64
           tesseract-ocr tesseract-ocr-eng)
# The Windows installer (packaging/halverd.wxs) is built with wixl and its
# tables read back with msiinfo; the package test asks xdg-mime for the type
# of a station file.
packages+=(wixl msitools xdg-utils shared-mime-info libglib2.0-bin)
# The format check of the C++ sources (scripts/check-format.sh).
packages+=(clang-format)
# ./test stops its background Qt build until no process of it is left (ps);
# flock and setsid come from util-linux, which every Debian system has.
packages+=(procps)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  # apt-get must not stop to ask questions; sudo would drop the variable from
  # the environment, so it is passed through env.
  if [[ $(id -u) -eq 0 ]]; then
    as_root=(env)
  elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo env)
  else
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Installing them needs root, and this user is not root and has no sudo." >&2
    echo "Either run this script as root, or have an administrator run:" >&2
    echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
