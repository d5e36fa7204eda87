#!/usr/bin/env bash
# Installs the game into a prefix of its own, moves the prefix elsewhere, and plays the installed game from
# there: it must find its assets without the build folder.
set -euo pipefail
source=$1 build=$2
source "$source/scripts/virtual-display.sh"

fail() {
  echo "FAILED: $*" >&2
  cat "$scratch/log" >&2 2>/dev/null || true
  exit 1
}

cmake --install "$build" --prefix "$scratch/staged" >/dev/null
mv "$scratch/staged" "$scratch/prefix"
prefix=$scratch/prefix
for file in bin/latchkey share/applications/latchkey.desktop share/man/man6/latchkey.6 \
  share/icons/hicolor/scalable/apps/latchkey.svg share/latchkey/assets/scenes/screens/main.json \
  share/latchkey/assets/icons/latchkey-64.png share/latchkey/assets/icons/latchkey-64.bmp; do
  [[ -s $prefix/$file ]] || fail "the install lacks $file"
done
for size in 16 24 32 48 64 128 256; do
  [[ $(identify -format %wx%h "$prefix/share/icons/hicolor/${size}x$size/apps/latchkey.png") == "${size}x$size" ]] ||
    fail "no icon of $size pixels"
done
grep -qx 'Exec=latchkey' "$prefix/share/applications/latchkey.desktop" || fail "the menu entry does not start the game"
grep -qx 'Icon=latchkey' "$prefix/share/applications/latchkey.desktop" || fail "the menu entry has no icon"

build=$prefix/bin
start_game 1000 800
sleep 1
import -window "$window" "$scratch/window.png"
# The splash is not black: the pictures were found.
[[ $(convert "$scratch/window.png" -colorspace gray -format '%[fx:mean>0.05]' info:) == 1 ]] ||
  fail "the installed game shows nothing"
kill -TERM "$game"
wait "$game" || fail "the installed game did not end cleanly"
grep -v 'playing silently' "$scratch/log" && fail "the installed game complained"
exit 0
