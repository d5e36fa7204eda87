#!/usr/bin/env bash
# The real program, in a window that is not 5:3, under a real mouse. The replay tool plays along: it says
# where each control is, and the window has to come to look like its shot before the next click.
set -euo pipefail
source=$1 build=$2
source "$source/scripts/virtual-display.sh"

fail() {
  echo "FAILED: $*" >&2
  cat "$scratch/log" >&2
  exit 1
}

start_twin() {
  coproc twin { "$build/latchkey-replay" "$@"; }
}

stop_twin() {
  local pid=$twin_PID input=${twin[1]}
  exec {input}>&-
  wait "$pid"
}

# ask LINES: runs them in the twin; the last must print.
ask() {
  printf '%s\n' "$@" >&"${twin[1]}"
  read -r reply <&"${twin[0]}"
}

# Small and blurred, so that only real differences count. The offline notice depends on the machine, and is cut off.
thumbnail() {
  convert "$@" +repage -resize '200x120!' -crop 200x106+0+14 +repage -blur 0x1 -depth 8 ppm:-
}

await_same_picture() {
  ask "shot $scratch/shot.png" state
  thumbnail "$scratch/shot.png" >"$scratch/wanted.ppm"
  local deadline=$((SECONDS + 40))
  while ((SECONDS < deadline)); do
    import -window "$window" "ppm:$scratch/window.ppm"
    thumbnail "$scratch/window.ppm" -crop "${width}x$((height - 2 * bar))+0+$bar" >"$scratch/seen.ppm"
    compare -metric AE -fuzz 4% "$scratch/wanted.ppm" "$scratch/seen.ppm" null: 2>/dev/null && return
    sleep 0.1
  done
  fail "the window never looked like the shot after: $1"
}

tap() {
  ask controls
  [[ $reply =~ \"path\":\"$1\",\"w\":[0-9]+,\"x\":([0-9]+),\"y\":([0-9]+) ]] || fail "no control $1"
  click "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
  ask "tap $1" state
  await_same_picture "tap $1"
}

launch() {
  start_game 1000 800
  # The window's own icon, its corner clear and its middle drawn.
  local icon
  icon=$(xprop -id "$window" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON) || fail "the window has no icon"
  [[ $icon == "_NET_WM_ICON=64, 64, 0,"* ]] || fail "the window's icon is not 64 pixels with clear corners: ${icon:0:80}"
  [[ $(tr ',' '\n' <<<"${icon#*=}" | sed -n $((3 + 32 * 64 + 32))p) -ge $((0xFF000000)) ]] ||
    fail "the window's icon has no solid middle"
  start_twin "$@"
  ask "wait 7000" state
  await_same_picture "the launch"
}

end_with() {
  kill "-$1" "$game"
  wait "$game" || fail "the game did not end cleanly on SIG$1"
  stop_twin
}

launch
for path in play_btn nxt_btn ldor.r3 ldor.dor1.m1 $(sed -n 's/^tap //p' "$source/solutions/level001.play"); do
  tap "$path"
done
end_with TERM
(($(grep -c 'playing silently' "$scratch/log") == 1 && $(wc -l <"$scratch/log") == 1)) ||
  fail "expected only one warning, about the sound device"

# The twin reads what the game saved, and would fail to enter level 2 if that were not open.
launch --data-dir "$XDG_DATA_HOME/latchkey"
for path in load_btn ldor.r3 ldor.dor1.m2; do tap "$path"; done
ask "expect screen f2" state
rm "$XDG_DATA_HOME/latchkey/qorv701.json"
end_with INT
[[ -s $XDG_DATA_HOME/latchkey/qorv701.json ]] || fail "SIGINT did not save"

# A second request to stop, while the game closes, still ends it cleanly with the game saved.
launch --data-dir "$XDG_DATA_HOME/latchkey"
for path in load_btn ldor.r3; do tap "$path"; done
rm "$XDG_DATA_HOME/latchkey/qorv701.json"
while kill -TERM "$game" 2>/dev/null; do :; done
wait "$game" || fail "the game did not end cleanly on repeated SIGTERM"
stop_twin
[[ -s $XDG_DATA_HOME/latchkey/qorv701.json ]] || fail "repeated SIGTERM did not save"

# What stops the game from starting is told in one line.
refuses() {
  local expected=$1 said
  shift
  said=$("$@" 2>&1) && fail "$* started"
  [[ $said == *"$expected"* && $said != *$'\n'* ]] || fail "$* said: $said"
}
mkdir -p "$XDG_CONFIG_HOME/latchkey"
echo '{"colour": "red"}' >"$XDG_CONFIG_HOME/latchkey/settings.json"
refuses 'unknown key "colour"' "$build/latchkey"
refuses 'absent.json' "$build/latchkey" --settings "$scratch/absent.json"
cp "$build/latchkey" "$scratch/"
refuses 'no baked assets' "$scratch/latchkey"

# A usage error is one line, and status 2.
for arguments in --bogus "--settings=" "--settings" "stray"; do
  said=$("$build/latchkey" $arguments 2>&1) && fail "latchkey $arguments started"
  status=$?
  [[ $status == 2 && $said == latchkey:* && $said != *$'\n'* ]] || fail "latchkey $arguments: $status, $said"
done
rm "$XDG_CONFIG_HOME/latchkey/settings.json"

# A desktop's keys, under a window manager as on a desktop.
openbox --sm-disable 2>/dev/null &
sleep 1
geometry() { xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p'; }
await_geometry() {
  local deadline=$((SECONDS + 10))
  until [[ $(geometry) == "$1" ]]; do ((SECONDS < deadline)) || fail "after $2 the window is $(geometry), not $1"; sleep 0.1; done
}
# As a player types: to the window that has the focus, through the keyboard rather than events sent to one
# window, which the window manager may have set aside meanwhile.
press() {
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers "$1"
}
launch --data-dir "$XDG_DATA_HOME/latchkey"
for key in F11 Escape alt+Return alt+Return; do
  case $(geometry) in 1000x800) wanted=1600x960 ;; *) wanted=1000x800 ;; esac
  press "$key"
  await_geometry "$wanted" "$key"
done
press Escape
sleep 0.5
[[ $(geometry) == 1000x800 ]] && kill -0 "$game" || fail "Escape in a window did something"
# quits_saving KEY WHAT: from the level select, the key ends the game cleanly, and it saves first.
quits_saving() {
  for path in load_btn ldor.r3; do tap "$path"; done
  rm "$XDG_DATA_HOME/latchkey/qorv701.json"
  press "$1"
  wait "$game" || fail "the game did not end cleanly on $2"
  stop_twin
  [[ -s $XDG_DATA_HOME/latchkey/qorv701.json ]] || fail "$2 did not save"
}
quits_saving ctrl+q Ctrl+Q

# The window's close button, as the window manager's Alt+F4 presses it.
launch --data-dir "$XDG_DATA_HOME/latchkey"
quits_saving alt+F4 closing
