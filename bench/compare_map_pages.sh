#!/usr/bin/env bash
# Whether a change left the register map's pages as they were: renders the
# same pages of the maps two benchmark runs kept (halverd_bench --keep FOLDER,
# once on each build) with poppler and compares them pixel for pixel. The 245-
# and 3,044-row maps are compared whole, the 59,094-row map at its start,
# middle and end, at 100 to 300 dots per inch. Run by hand; never a test.
#   bench/compare_map_pages.sh BEFORE_FOLDER AFTER_FOLDER
set -euo pipefail
before=$1
after=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pages=0
differing=0
# map, dots per inch, first page, last page
for spec in "map_245 100 1 5" "map_245 300 1 5" "map_3044 100 1 63" "map_3044 200 30 33" \
  "map_59094 100 1 40" "map_59094 100 600 640" "map_59094 150 1180 1206"; do
  read -r map dpi first last <<<"$spec"
  for side in before after; do
    rm -rf "${work:?}/$side"
    mkdir "$work/$side"
    folder=$before
    [[ $side == after ]] && folder=$after
    pdftoppm -r "$dpi" -f "$first" -l "$last" "$folder/$map.pdf" "$work/$side/p"
  done
  for page in "$work"/before/*.ppm; do
    pages=$((pages + 1))
    if ! cmp -s "$page" "$work/after/$(basename "$page")"; then
      differing=$((differing + 1))
      echo "differs: $map.pdf at $dpi dpi, $(basename "$page" .ppm)"
    fi
  done
  [[ $(ls "$work/after" | wc -l) == $(ls "$work/before" | wc -l) ]] || { echo "$map.pdf: page counts differ"; exit 1; }
done
echo "pages compared: $pages, differing: $differing"
[[ $differing == 0 ]]
