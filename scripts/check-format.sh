#!/usr/bin/env bash
# Checks that the C++ sources (src/, tests/, bench/) are formatted by
# .clang-format, with Debian 12's clang-format 14 (another version may break
# lines differently).
#
#   scripts/check-format.sh [ROOT]          check, name every file not formatted
#   scripts/check-format.sh --fix [ROOT]    format them in place
#
# Exits 1 when a file is not formatted, with the command that formats it.
set -euo pipefail
fix=0
if [[ ${1:-} == --fix ]]; then
  fix=1
  shift
fi
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
formatter="$(command -v clang-format-14 || command -v clang-format || true)"
if [[ -z $formatter ]]; then
  echo "check-format: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
if [[ ! -f $root/.clang-format ]]; then
  echo "check-format: $root/.clang-format is missing" >&2
  exit 2
fi
mapfile -d '' files < <(cd "$root" && find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
cd "$root"
if ((fix)); then
  "$formatter" -i --style=file "${files[@]}"
  echo "Formatted ${#files[@]} files"
  exit 0
fi
# One run over every file; each place out of format is reported as
# "FILE:LINE:COLUMN: error: code should be clang-formatted".
report="$("$formatter" --style=file --dry-run -Werror "${files[@]}" 2>&1 >/dev/null)" && status=0 || status=$?
mapfile -t unformatted < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$report" | sort -u)
if ((status != 0 && ${#unformatted[@]} == 0)); then
  echo "check-format: $formatter failed: $report" >&2
  exit 2
fi
if ((${#unformatted[@]})); then
  for file in "${unformatted[@]}"; do echo "not formatted: $file"; done
  echo "Format: ${#unformatted[@]} of ${#files[@]} files are not formatted; format them with" >&2
  echo "  scripts/check-format.sh --fix      (or: clang-format -i ${unformatted[*]})" >&2
  exit 1
fi
echo "Format: ${#files[@]} files formatted"
