#!/usr/bin/env bash
# Checks that the includes of src/ keep the layers:
#
#   - every quoted include names its folder ("store/WizDefs.h", "app/Prompter.h")
#     and that header exists;
#   - a core folder (src/resourcecode/) includes only its own headers and those
#     of the folders below it, in the order, from the bottom up:
#       text, store, library, programs, pagelogic | reports, finish, fleet
#     (pagelogic and reports stand side by side: neither includes the other);
#   - the core includes no Qt header;
#   - src/app includes the core and itself, never a page (only main.cpp, which
#     puts the window together from the page catalogue, does);
#   - src/pages includes the core, src/app and itself;
#   - the core turns a path into text only through text/PathText.h: no raw
#     .string(), .generic_string(), .u8string() or .generic_u8string() outside
#     text/PathText.cpp (on Windows they go through the code page, and throw or
#     garble a name outside it).
#
#   scripts/check-layers.sh [ROOT]     ROOT defaults to this checkout
#
# Prints every line that breaks a rule as FILE:LINE: REASON and exits 1;
# prints "Layers: N includes checked, all in order" and exits 0 otherwise.
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
src="$root/src"
core_order=(text store library programs pagelogic reports finish fleet)
declare -A rank=([text]=0 [store]=1 [library]=2 [programs]=3 [pagelogic]=4 [reports]=4 [finish]=5 [fleet]=6)

include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]+)[">]'
faults=0
checked=0
fault() {
  echo "${1#"$root/"}:$2: $3"
  faults=$((faults + 1))
}

if [[ ! -d $src/resourcecode ]]; then
  echo "check-layers: $src/resourcecode is not a folder" >&2
  exit 2
fi
for folder in "$src/resourcecode"/*/; do
  folder="$(basename "$folder")"
  [[ -n ${rank[$folder]:-} ]] || fault "$src/resourcecode/$folder" 0 "a core folder outside the order (${core_order[*]}): give it its place in scripts/check-layers.sh and the core's CMakeLists.txt"
done

while IFS= read -r -d '' file; do
  rel="${file#"$src/"}"
  layer="${rel%%/*}"
  own=""
  if [[ $layer == resourcecode ]]; then
    own="${rel#resourcecode/}"
    own="${own%%/*}"
  fi
  lineno=0
  while IFS= read -r line || [[ -n $line ]]; do
    lineno=$((lineno + 1))
    [[ $line =~ $include_line ]] || continue
    kind="${BASH_REMATCH[1]}"
    name="${BASH_REMATCH[2]}"
    if [[ $kind == "<" ]]; then
      if [[ $layer == resourcecode && $name =~ ^Q ]]; then
        fault "$file" "$lineno" "<$name>: the core includes no Qt header"
      fi
      continue
    fi
    [[ $name == *.moc ]] && continue
    checked=$((checked + 1))
    if [[ $name != */* ]]; then
      fault "$file" "$lineno" "\"$name\" does not name its folder (write \"FOLDER/$name\")"
      continue
    fi
    folder="${name%%/*}"
    if [[ -n ${rank[$folder]:-} ]]; then
      if [[ ! -f $src/resourcecode/$name ]]; then
        fault "$file" "$lineno" "\"$name\": no such header in src/resourcecode"
        continue
      fi
      if [[ $layer == resourcecode && $folder != "$own" ]] && ((rank[$folder] >= rank[$own])); then
        fault "$file" "$lineno" "\"$name\": $own/ may not include $folder/ (the core's order from the bottom up: ${core_order[*]})"
      fi
      continue
    fi
    case "$folder" in
      app | pages)
        if [[ ! -f $src/$name ]]; then
          fault "$file" "$lineno" "\"$name\": no such header in src"
        elif [[ $layer == resourcecode ]]; then
          fault "$file" "$lineno" "\"$name\": the core includes nothing from src/$folder"
        elif [[ $layer == app && $folder == pages && $rel != app/main.cpp ]]; then
          fault "$file" "$lineno" "\"$name\": src/app includes no page (the pages are built on the app)"
        fi
        ;;
      *)
        fault "$file" "$lineno" "\"$name\": $folder/ is not a folder of src/resourcecode, src/app or src/pages"
        ;;
    esac
  done <"$file"
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

# Paths become text in the core through text/PathText.h alone.
path_call='\.(generic_)?(u8)?string\(\)'
path_faults=0
while IFS= read -r -d '' file; do
  case "$file" in "$src/resourcecode/text/PathText.h" | "$src/resourcecode/text/PathText.cpp") continue ;; esac
  lineno=0
  while IFS= read -r line || [[ -n $line ]]; do
    lineno=$((lineno + 1))
    code="${line%%//*}"
    if [[ $code =~ $path_call ]]; then
      fault "$file" "$lineno" "a raw ${BASH_REMATCH[0]} on a path goes through the Windows code page: use text/PathText.h (pathtext::forFile for a file's content, pathtext::forMessage for a message, pathtext::toUtf8 for UTF-8)"
      path_faults=$((path_faults + 1))
    fi
  done <"$file"
done < <(find "$src/resourcecode" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if ((faults)); then
  echo "Layers: $((faults - path_faults)) includes out of order (of $checked checked), $path_faults raw path conversions in the core" >&2
  exit 1
fi
echo "Layers: $checked includes checked, all in order"
