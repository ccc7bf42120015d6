#!/usr/bin/env bash
# scripts/check-layers.sh on this tree, and on copies of its src/ with one
# include (or raw path conversion) planted against each rule: the tree passes,
# every planted line fails with its file, line and reason.
#   tests/cli/layer_check.sh ROOT
set -uo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
ok() { echo "ok $1"; }
fail() { echo "FAIL: $1"; failed=1; }

if out="$("$root/scripts/check-layers.sh" "$root" 2>&1)"; then
  ok "the tree keeps its layers ($out)"
else
  fail "the tree breaks its layers: $out"
fi

# FILE (under src/), the include to plant, the words the report must hold.
cases=(
  "resourcecode/store/StoreValues.cpp|#include \"finish/Finish.h\"|store/ may not include finish/"
  "resourcecode/text/NumText.cpp|#include \"store/WizDefs.h\"|text/ may not include store/"
  "resourcecode/pagelogic/DepthLogic.cpp|#include \"reports/Overview.h\"|pagelogic/ may not include reports/"
  "resourcecode/reports/Overview.cpp|#include \"pagelogic/DepthLogic.h\"|reports/ may not include pagelogic/"
  "resourcecode/programs/StationFile.cpp|#include \"WizDefs.h\"|does not name its folder"
  "resourcecode/library/CodeLibrary.cpp|#include <QString>|the core includes no Qt header"
  "resourcecode/fleet/Regenerate.cpp|#include \"app/Prompter.h\"|the core includes nothing from src/app"
  "app/Prompter.cpp|#include \"pages/Start.h\"|src/app includes no page"
  "pages/Depth.cpp|#include \"store/NoSuchHeader.h\"|no such header"
  "resourcecode/programs/StationFile.cpp|static const std::string planted = std::filesystem::path(\"x\").string();|a raw .string() on a path goes through the Windows code page: use text/PathText.h"
  "resourcecode/finish/Finish.cpp|static const std::string planted = std::filesystem::path(\"x\").generic_string();|a raw .generic_string() on a path"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file include expected <<<"$entry"
  rm -rf "$work/tree" && mkdir -p "$work/tree/scripts" && cp -r "$root/src" "$work/tree/src"
  cp "$root/scripts/check-layers.sh" "$work/tree/scripts/"
  [[ -f $work/tree/src/$file ]] || { fail "$file is not in the tree"; continue; }
  # The planted line goes after the file's first include.
  sed -i "0,/^#include/{/^#include/a $include
}" "$work/tree/src/$file"
  line="$(grep -nF -- "$include" "$work/tree/src/$file" | head -n 1 | cut -d: -f1)"
  if out="$("$work/tree/scripts/check-layers.sh" "$work/tree" 2>&1)"; then
    fail "$include planted in $file passes"
  elif grep -qF -- "src/$file:$line: " <<<"$out" && grep -qF -- "$expected" <<<"$out"; then
    ok "$include in $file: $(grep -F -- "src/$file:$line: " <<<"$out" | head -n 1)"
  else
    fail "$include planted in $file: expected \"src/$file:$line: …$expected\", got: $out"
  fi
done
exit $failed
