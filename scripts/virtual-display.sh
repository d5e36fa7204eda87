# Sourced by the window test and the benchmark: runs the real game on a display of its own, with software
# drawing and no sound card, in a home that is thrown away. The caller sets $build.

scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT

mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 1600x960x24 -nolisten tcp -noreset 3>"$scratch/display" 2>/dev/null &
read -r display_number <"$scratch/display"
unset WAYLAND_DISPLAY
export DISPLAY=":$display_number" SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=none
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"

# start_game WIDTH HEIGHT: sets $game and $window. The height must be at least 3/5 of the width.
start_game() {
  width=$1 height=$2
  "$build/latchkey" 2>>"$scratch/log" &
  game=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Latchkey$')
  xdotool windowmove "$window" 0 0 windowsize --sync "$window" "$width" "$height"
  bar=$(((height - width * 3 / 5) / 2))
}

# click X Y, in stage units.
click() {
  xdotool mousemove --window "$window" $(($1 * width / 800)) $((bar + $2 * width / 800)) click 1
}
