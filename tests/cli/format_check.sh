#!/usr/bin/env bash
# scripts/check-format.sh on this tree, and on a copy with one file put out of
# format: the tree passes; the copy fails, names that file and the command
# that formats it, and passes again once that command has run.
#   tests/cli/format_check.sh ROOT
set -uo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
ok() { echo "ok $1"; }
fail() { echo "FAIL: $1"; failed=1; }

if out="$("$root/scripts/check-format.sh" "$root" 2>&1)"; then
  ok "the tree is formatted ($out)"
else
  fail "the tree is not formatted: $out"
fi

mkdir -p "$work/tree/scripts"
cp -r "$root/src" "$root/tests" "$root/bench" "$root/.clang-format" "$work/tree/"
cp "$root/scripts/check-format.sh" "$work/tree/scripts/"
file=src/resourcecode/text/NumText.cpp
# Every line's indent taken away: no formatter leaves a function body so.
sed -i 's/^[[:space:]]\+//' "$work/tree/$file"
if out="$("$work/tree/scripts/check-format.sh" "$work/tree" 2>&1)"; then
  fail "a file without indents passes"
elif grep -qx "not formatted: $file" <<<"$out" && grep -qF "scripts/check-format.sh --fix" <<<"$out" \
     && [[ $(grep -c '^not formatted: ' <<<"$out") == 1 ]]; then
  ok "a file without indents is named with the command that formats it"
else
  fail "the unformatted $file: expected it named alone with the command, got: $out"
fi
"$work/tree/scripts/check-format.sh" --fix "$work/tree" >/dev/null 2>&1
if out="$("$work/tree/scripts/check-format.sh" "$work/tree" 2>&1)"; then
  ok "formatted by that command, it passes"
else
  fail "still not formatted after --fix: $out"
fi
exit $failed
