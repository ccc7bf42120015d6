#!/usr/bin/env bash
# scripts/check-keys.sh on this tree, and on copies of its src/ with one line
# planted: a store key spelt as a literal (in the core, in a page, in every
# literal form) fails with its file, line and the key object to use; a key
# name in a comment, inside a longer text or in an allowed file does not.
#   tests/cli/key_check.sh ROOT
set -uo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
ok() { echo "ok $1"; }
fail() { echo "FAIL: $1"; failed=1; }

if out="$("$root/scripts/check-keys.sh" "$root" 2>&1)"; then
  ok "the tree spells no key ($out)"
else
  fail "the tree spells keys: $out"
fi

plant() {  # FILE LINE: a copy of the tree with LINE after FILE's first include
  rm -rf "$work/tree" && mkdir -p "$work/tree/scripts" && cp -r "$root/src" "$work/tree/src"
  cp "$root/scripts/check-keys.sh" "$work/tree/scripts/"
  [[ -f $work/tree/src/$1 ]] || return 1
  sed -i "0,/^#include/{/^#include/a $2
}" "$work/tree/src/$1"
}

# FILE (under src/), the line to plant, the words the report must hold.
cases=(
  'resourcecode/reports/Overview.cpp|static const std::string planted = "PFL_Cable_length";|"PFL_Cable_length" spells a store key: use keys::profiler::PFL_Cable_length'
  'resourcecode/store/StoreValues.cpp|static const char* planted[] = {"x", "file"};|use keys::profiler::file or keys::labview::file'
  'pages/Depth.cpp|static const QString planted = QStringLiteral("waterCol");|"waterCol" spells a store key: use keys::wizard::waterCol'
  'pages/Times.cpp|static const auto planted = u"MET_INTVL_Time"_s;|use keys::met::MET_INTVL_Time'
  'app/DraftStore.cpp|static const char* planted = R"(GOES_ID)";|use keys::goes::GOES_ID'
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file planted expected <<<"$entry"
  plant "$file" "$planted" || { fail "$file is not in the tree"; continue; }
  line="$(grep -nF -- "$planted" "$work/tree/src/$file" | head -n 1 | cut -d: -f1)"
  if out="$("$work/tree/scripts/check-keys.sh" "$work/tree" 2>&1)"; then
    fail "$planted planted in $file passes"
  elif hit="$(grep -F -- "src/$file:$line: " <<<"$out")" && grep -qF -- "$expected" <<<"$hit"; then
    ok "$planted in $file: $hit"
  else
    fail "$planted planted in $file: expected \"src/$file:$line: …$expected\", got: $out"
  fi
done

# Lines that hold a key's name but spell no key: never reported. (The rest
# of the tree may still be reported; only the planted line is looked at.)
clean=(
  'resourcecode/reports/Overview.cpp|// the cable length is "PFL_Cable_length" in the file'
  'resourcecode/reports/Overview.cpp|/* "waterCol" */ static const int planted = 0;'
  'resourcecode/finish/Finish.cpp|static const std::string planted = "The setting waterCol of WIZARDDEFS is missing.";'
  'pages/Depth.cpp|static const QString planted = QStringLiteral("waterCol2");'
)
for entry in "${clean[@]}"; do
  IFS='|' read -r file planted <<<"$entry"
  plant "$file" "$planted" || { fail "$file is not in the tree"; continue; }
  line="$(grep -nF -- "$planted" "$work/tree/src/$file" | head -n 1 | cut -d: -f1)"
  out="$("$work/tree/scripts/check-keys.sh" "$work/tree" 2>&1)"
  if ! grep -q "^Keys: " <<<"$out"; then
    fail "with $planted in $file the check ends without its summary: $out"
  elif grep -qF -- "src/$file:$line: " <<<"$out"; then
    fail "$planted in $file is reported: $(grep -F -- "src/$file:$line: " <<<"$out")"
  else
    ok "$planted in $file is not reported"
  fi
done

# The catalogue spells every key and is not reported. A key after a comment
# and a raw string over several lines, a quote character and a number with a
# digit separator is still found, on its true line.
plant resourcecode/store/StoreKeyList.h 'static const char* planted = "waterCol";'
if grep -qF "src/resourcecode/store/StoreKeyList.h:" <<<"$("$work/tree/scripts/check-keys.sh" "$work/tree" 2>&1)"; then
  fail "the catalogue is reported"
else
  ok "the catalogue is not reported"
fi
plant resourcecode/text/NumText.cpp '/* one\ntwo */ static const char* planted = R"(a\nb)"; static const char q = '"'"'"'"'"'; static const int n = 1'"'"'000; static const char* key = "stepNum";'
line="$(grep -nF -- 'static const char* key = "stepNum";' "$work/tree/src/resourcecode/text/NumText.cpp" | head -n 1 | cut -d: -f1)"
if grep -qF -- "src/resourcecode/text/NumText.cpp:$line: \"stepNum\"" <<<"$("$work/tree/scripts/check-keys.sh" "$work/tree" 2>&1)"; then
  ok "a key after a multi-line comment and raw string, a quote character and 1'000 is named on its line ($line)"
else
  fail "a key after a multi-line comment and raw string, a quote character and 1'000 is not named on line $line"
fi
exit $failed
