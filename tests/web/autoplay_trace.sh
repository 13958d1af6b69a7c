#!/usr/bin/env bash
# The browser build under node plays the whole day as the native build does: the same
# trace line for line (only the asset folder's name differs), twice over the same data
# folder, so the second run reads back what the first one stored.
#   autoplay_trace.sh NATIVE_GAME SITE
set -euo pipefail
native=$1 site=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -f "$site/pennyvale.js" ] || { echo "no browser build in $site (make web)"; exit 1; }
for run in 1 2; do
  "$native" --headless --autoplay --seed 7 --data "$work/native" --trace "$work/native$run.jsonl" 2>/dev/null
  # Node's own fetch would take the wasm file for an address.
  (cd "$site" && node --no-experimental-fetch pennyvale.js --headless --autoplay --seed 7 --data "$work/web" \
    --trace - >"$work/web$run.jsonl" 2>"$work/web$run.err") || { echo "web run $run failed:"; tail "$work/web$run.err"; exit 1; }
  for t in native web; do grep -v '"text":"assets: ' "$work/$t$run.jsonl" >"$work/$t$run.cmp"; done
  if ! diff -q "$work/native$run.cmp" "$work/web$run.cmp" >/dev/null; then
    echo "run $run: the traces differ"
    diff "$work/native$run.cmp" "$work/web$run.cmp" | head -20
    exit 1
  fi
  lines=$(wc -l <"$work/web$run.cmp")
  tail -1 "$work/web$run.cmp" | grep -q '"ev":"quit","code":0' || { echo "run $run: no clean quit"; exit 1; }
  [ "$lines" -gt 1000 ] || { echo "run $run: only $lines lines"; exit 1; }
  echo "run $run: $lines trace lines, the same"
done
# The first run found no store, the second the one the first wrote.
grep -q 'no settings.sqlite yet' "$work/web1.cmp" && ! grep -q 'no settings.sqlite yet' "$work/web2.cmp"
