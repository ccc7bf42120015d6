#!/usr/bin/env bash
# Checks that the code reaches the store through the catalogue's key objects
# (store/StoreKeys.h): no string literal in src/ (*.cpp, *.h) equals the name
# of a key of src/resourcecode/store/StoreKeyList.h. A key spelt as a literal
# is a key the compiler cannot check: misspelt in a set(), it silently adds a
# line to the station file. Literals are found as the compiler sees them:
# comments are skipped, "…", u"…"_s, QStringLiteral("…"), L"…", u8"…" and raw
# strings R"(…)" are literals; a literal that merely holds a key name inside a
# longer text (a message) is not a key.
#
#   scripts/check-keys.sh [ROOT]     ROOT defaults to this checkout
#
# Prints every literal that spells a key as FILE:LINE: REASON and exits 1;
# prints "Keys: N files checked, no key spelt out" and exits 0 otherwise.
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
src="$root/src"
catalogue="$src/resourcecode/store/StoreKeyList.h"

# Files that may spell keys, relative to src/:
#   resourcecode/store/StoreKeyList.h  the catalogue itself: the one place
#                                      that names every key (its rows are
#                                      macro arguments, its defaults literals).
#   resourcecode/programs/StationDraft.cpp
#                                      the draft file's reader and writer: its
#                                      run-state block names the fields of
#                                      Vars, and Vars::hasMet is spelt like
#                                      LABVIEWDEFS' hasMet; the draft's store
#                                      entries are walked by dictionary, never
#                                      named one by one.
allowed=(
  resourcecode/store/StoreKeyList.h
  resourcecode/programs/StationDraft.cpp
)

if [[ ! -f $catalogue ]]; then
  echo "check-keys: $catalogue is not a file" >&2
  exit 2
fi

# "profiler PFL_Cable_length" for every row of the catalogue.
rows="$(sed -nE 's/^[[:space:]]*HALVERD_(EXTRA_)?KEY\([[:space:]]*([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*,[[:space:]]*([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*,.*/\2 \3/p' "$catalogue")"
if [[ -z $rows ]]; then
  echo "check-keys: no key rows (HALVERD_KEY(dictionary, name, kind, default)) in $catalogue" >&2
  exit 2
fi

files=()
while IFS= read -r -d '' file; do
  rel="${file#"$src/"}"
  skip=0
  for a in "${allowed[@]}"; do [[ $rel == "$a" ]] && skip=1; done
  ((skip)) || files+=("$file")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

# The literals of each file, one token at a time as the compiler splits the
# text: a raw string, an identifier (so that a prefix u8, L, R stays with its
# literal), a number (a digit separator 1'000 starts no character literal), a
# string or character literal, a comment, or any other character.
read -r -d '' find_literals <<'PERL' || true
  use strict;
  use warnings;
  my %keys;    # name -> "keys::profiler::X or keys::met::X"
  for my $row (split /\n/, $ENV{KEY_ROWS}) {
    my ($dict, $name) = split / /, $row;
    my $object = "keys::${dict}::$name";
    $keys{$name} = exists $keys{$name} ? "$keys{$name} or $object" : $object;
  }
  my $faults = 0;
  for my $file (@ARGV) {
    open(my $in, "<", $file) or die "check-keys: cannot read $file: $!\n";
    local $/;
    my $text = <$in>;
    close $in;
    (my $rel = $file) =~ s/^\Q$ENV{ROOT}\E//;
    my $line = 1;
    while ($text =~ m{\G(?:
        (?<raw>(?:u8|u|U|L)?R"(?<delim>[^()\\\s"]{0,16})\((?<rawbody>.*?)\)\k<delim>")
      | (?<ident>[A-Za-z_][A-Za-z0-9_]*)
      | (?<number>\.?[0-9](?:[0-9A-Za-z_.]|'[0-9A-Za-z_]|[eEpP][+-])*)
      | "(?<str>(?:[^"\\\n]|\\.)*)"
      | (?<chr>'(?:[^'\\\n]|\\.)*')
      | (?<comment>//[^\n]*|/\*.*?\*/)
      | (?<other>.)
    )}gsx) {
      my $token = $&;
      my $body = defined $+{str} ? $+{str} : defined $+{raw} ? $+{rawbody} : undef;
      if (defined $body && exists $keys{$body}) {
        print "$rel:$line: \"$body\" spells a store key: use $keys{$body} (store/StoreKeys.h)\n";
        $faults++;
      }
      $line += ($token =~ tr/\n//);
    }
  }
  exit($faults ? 1 : 0);
PERL

status=0
KEY_ROWS="$rows" ROOT="$root/" perl -e "$find_literals" "${files[@]}" || status=$?

if ((status == 1)); then
  echo "Keys: store keys spelt out as literals (of ${#files[@]} files checked)" >&2
  exit 1
elif ((status != 0)); then
  exit "$status"
fi
echo "Keys: ${#files[@]} files checked, no key spelt out"
