#!/usr/bin/env bash
# Builds the Debian package from a build folder into a temporary folder and
# checks it: lintian prints nothing (no error, no warning), the AppStream
# metadata and the desktop entry validate, the versions agree, the manual
# page lists the options that --help lists, and the unpacked program makes
# the user's code library from its own installed copy.
#   package_lint.sh BUILD_DIR HALVERD_BINARY SOURCE_DIR
set -uo pipefail

build=$1
halverd=$2
src=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
id=org.halverd.Halverd

for tool in cpack lintian appstreamcli desktop-file-validate dpkg-deb xdg-mime update-mime-database gio; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

# Into a folder of its own, so that it does not race with a build in $build.
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack" >&2
  exit 1
fi
deb=$(echo "$work"/pkg/*.deb)
[[ -f $deb ]] || { echo "FAIL: cpack made no package: $(ls "$work/pkg")" >&2; exit 1; }

# Lintian's errors and warnings (informational tags are not shown). Run as
# root it says so once; that line is no finding.
lintian "$deb" >"$work/lintian.txt" 2>&1
grep -vx 'running with root privileges is not recommended!' "$work/lintian.txt" >"$work/findings.txt"
[[ -s $work/findings.txt ]] && fail "lintian:"$'\n'"$(cat "$work/findings.txt")"

root=$work/root
dpkg-deb -x "$deb" "$root"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >"$work/appstream.txt" 2>&1 \
  || fail "appstreamcli validate:"$'\n'"$(cat "$work/appstream.txt")"
desktop=$(desktop-file-validate "$root/usr/share/applications/$id.desktop" 2>&1)
[[ $? -ne 0 || -n $desktop ]] && fail "desktop-file-validate: $desktop"

# The station file type: the desktop entry opens a station file it is given,
# and with the package's MIME definition (in a private data folder, so that
# nothing is installed) xdg-mime names Halverd's type for a .hvd file.
grep -qx 'Exec=halverd %f' "$root/usr/share/applications/$id.desktop" || fail "the desktop entry takes no file argument"
grep -qx 'MimeType=application/x-halverd-station;' "$root/usr/share/applications/$id.desktop" \
  || fail "the desktop entry names no station file type"
mkdir -p "$work/xdg/mime/packages"
cp "$root/usr/share/mime/packages/$id.xml" "$work/xdg/mime/packages/" 2>/dev/null || fail "the package has no MIME type"
update-mime-database "$work/xdg/mime" >/dev/null 2>&1 || fail "update-mime-database refused the MIME type"
cp "$src/tests/cli/stations/north.hvd" "$work/lake-a.hvd"
filetype=$(XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME="$work/xdg" XDG_DATA_DIRS="$work/xdg:/usr/share" \
  xdg-mime query filetype "$work/lake-a.hvd" 2>&1)
[[ $filetype == application/x-halverd-station ]] || fail "xdg-mime query filetype of a .hvd: $filetype"

# One version everywhere: the package, its changelog's last entry, the
# metainfo's newest release and the program.
version=$(dpkg-deb -f "$deb" Version)
changelog=$(zcat "$root/usr/share/doc/halverd/changelog.gz" | head -1 | sed -E 's/^halverd \(([^)]*)\).*/\1/')
release=$(grep -m1 -oE '<release version="[^"]*"' "$root/usr/share/metainfo/$id.metainfo.xml" | cut -d'"' -f2)
[[ $changelog == "$version" ]] || fail "the changelog's last entry is $changelog, the package $version"
[[ $release == "$version" ]] || fail "the metainfo's newest release is $release, the package $version"
[[ $("$halverd" --version 2>/dev/null) == "halverd $version" ]] || fail "halverd --version: $("$halverd" --version 2>&1)"
# The version is written in CMakeLists.txt alone: the code, the packaging and
# the tests take it from there (the changelog, a history of releases, is held
# to it above). A station file or fuzz input may hold the number as data.
project_version=$(sed -n 's/^project(Halverd VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
[[ $project_version == "$version" ]] || fail "CMakeLists.txt gives version '$project_version', the package $version"
if [[ -n $project_version ]]; then
  # The number alone, not inside another number nor a printf format ("%6.3f").
  written=$(grep -rnIE --exclude=changelog --exclude-dir=stations --exclude-dir=fuzz \
    -- "(^|[^0-9.%-])${project_version//./\\.}([^0-9A-Za-z]|\$)" \
    "$src/src" "$src/bench" "$src/cmake" "$src/images" "$src/packaging" "$src/tests")
  [[ -z $written ]] || fail "the version $project_version written outside CMakeLists.txt (take it from CMake):"$'\n'"$written"
fi

# The long options of a --help text: its "Options:" block, option column only.
help_options() { sed -n '/^Options:/,/^$/p' | awk -F'  +' '/^  -/ { print $2 }' | grep -oE -- '--[a-z][a-z-]*' | sort -u; }
# The long options of a section of the manual page: the tags of its .TP items.
page_options() {
  zcat "$root/usr/share/man/man1/halverd.1.gz" | sed 's/\\-/-/g' \
    | awk -v want=".SH $1" '/^\.SH/ { in_sec = ($0 == want) } in_sec && prev == ".TP" { print } { prev = $0 }' \
    | grep -oE -- '--[a-z][a-z-]*' | sort -u
}
compare_options() {  # what --help lists, what the page lists, which
  if [[ $1 != "$2" ]] || [[ -z $1 ]]; then
    fail "$3: --help and the manual page list other options:"$'\n'"$(diff <(echo "$1") <(echo "$2"))"
  fi
}
compare_options "$("$halverd" --help 2>/dev/null | help_options)" "$(page_options OPTIONS)" "halverd"
compare_options "$("$halverd" regenerate --help 2>/dev/null | help_options)" "$(page_options 'REGENERATE OPTIONS')" \
  "halverd regenerate"

# The unpacked program, started in a folder without a code library, makes the
# user's library from the package's own copy (found beside its executable).
mkdir -p "$work/home" "$work/data"
cp "$src/tests/cli/stations/north.hvd" "$work/home/"
(cd "$work/home" && XDG_DATA_HOME="$work/data" "$root/usr/bin/halverd" regenerate --profile-version V35.0 north.hvd \
  >"$work/out.txt" 2>&1) || fail "the unpacked program's regenerate: $(cat "$work/out.txt")"
[[ -f $work/data/halverd/roredidezovo/Profiler/V35.0/Flt1000.dlt ]] || fail "the user's library was not made"
[[ -f $work/home/north.cr6 ]] || fail "the unpacked program wrote no north.cr6"

if ((failures)); then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "Debian package: lintian, appstreamcli, desktop-file-validate and the manual page agree"
