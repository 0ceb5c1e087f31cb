#!/usr/bin/env bash
# A run played by hand in the window, saved with F9, replays headless to the same digest.
#
# "By hand" is real input through a private X server: xdotool answers the privacy dialog of a first
# start, then moves the mouse and holds, drags and lets go of the button to steer, with uneven
# pauses, while the window draws at whatever pace the machine gives it. Then F9 saves the run so far under the data folder's replays/, the window
# is closed, and the saved recording is replayed headless with --replay-check, which must exit 0.
#
# Usage: hand_played_replay.sh SWARMBREAK_EXE [SECONDS_OF_PLAY] [RANDOM_SEED]
# Exits 77 (skipped) when xdotool or Xvfb is missing.
set -uo pipefail

exe=${1:?usage: hand_played_replay.sh SWARMBREAK_EXE [SECONDS] [SEED]}
play_seconds=${2:-25}
RANDOM=${3:-$$}

for tool in xdotool Xvfb; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (scripts/setup installs it); a hand-played run cannot be driven"
    exit 77
  fi
done

work=$(mktemp -d /tmp/swarmbreak-hand-XXXXXX)
xvfb_pid=
game_pid=
finish() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

# Xvfb picks a free display itself and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 540x960x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
display=":$(head -1 "$work/display" 2>/dev/null)"
[ "$display" != ":" ] || { echo "FAILED: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=$display
unset WAYLAND_DISPLAY
export LIBGL_ALWAYS_SOFTWARE=1
for _ in $(seq 100); do
  xdotool getmouselocation >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool getmouselocation >/dev/null 2>&1 || { echo "FAILED: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }

data="$work/data"
mkdir -p "$data"
# A first start where privacy consent applies: the window asks in a dialog, which the hand
# answers, so the run's ads start on the player's answer.
echo '{"applies": true}' >"$data/consent.json"
# A ceiling in case the window never closes; the run is ended long before.
"$exe" --skip-intro --map 1 --data-dir "$data" --max-seconds $((play_seconds + 120)) >"$work/game.out" 2>&1 &
game_pid=$!

# By its title, or else by the process that owns it. Each search has a time limit: a search that
# hangs on the X server must not use up the whole wait.
find_window() {
  local found
  found=$(timeout 5 xdotool search --name '^Swarmbreak$' 2>/dev/null | head -1)
  [ -n "$found" ] || found=$(timeout 5 xdotool search --pid "$game_pid" 2>/dev/null | head -1)
  echo "$found"
}
window=
for _ in $(seq 1800); do  # up to 3 min: a loaded machine is slow to open the window
  window=$(find_window)
  [ -n "$window" ] && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "FAILED: the game window did not appear"
  echo "windows on $DISPLAY:"
  timeout 5 xwininfo -root -tree 2>&1 | head -40
  cat "$work/game.out"
  exit 1
fi
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"

# Pauses of 20 to 250 ms, never twice the same rhythm.
pause() { sleep "0.$(printf '%03d' $((20 + RANDOM % 230)))"; }
# A point in the lower middle of the window, where a thumb steers.
cx=270
cy=640
move_to() { xdotool mousemove --window "$window" "$1" "$2"; }

# The consent dialog stays over the start, the menu and the run until it is answered. Once the
# run is up behind it, a tap on the box and a drag beside it, where the stick would take it: the
# dialog takes both. Then "Allow".
sleep 6
move_to 270 320
xdotool click 1
pause
move_to 200 850
xdotool mousedown 1
pause
move_to 300 800
pause
xdotool mouseup 1
pause
move_to $((230 + RANDOM % 80)) $((565 + RANDOM % 30))
xdotool click 1

# Then steer: hold, drag round about the hold point, let go,
# and now and then tap where the level-up cards show (in play that is a short tap on the
# joystick), until the time is up.
sleep 1
end=$((SECONDS + play_seconds))
resize_at=$((SECONDS + play_seconds / 2))
resized=
while [ $SECONDS -lt $end ]; do
  # Halfway the player drags the window narrower: the interface lays out again on the new size.
  if [ -z "$resized" ] && [ $SECONDS -ge $resize_at ]; then
    xdotool windowsize "$window" 480 900
    resized=1
    pause
  fi
  if [ $((RANDOM % 3)) -eq 0 ]; then
    move_to $((200 + RANDOM % 140)) $((380 + 180 * (RANDOM % 3)))
    xdotool click 1
    pause
  fi
  x=$((cx + RANDOM % 121 - 60))
  y=$((cy + RANDOM % 121 - 60))
  move_to "$x" "$y"
  xdotool mousedown 1
  strokes=$((2 + RANDOM % 12))
  for _ in $(seq "$strokes"); do
    pause
    x=$((x + RANDOM % 161 - 80))
    y=$((y + RANDOM % 161 - 80))
    [ $x -lt 10 ] && x=10
    [ $x -gt 530 ] && x=530
    [ $y -lt 300 ] && y=300
    [ $y -gt 950 ] && y=950
    move_to "$x" "$y"
  done
  pause
  xdotool mouseup 1
  pause
  if [ $((RANDOM % 5)) -eq 0 ]; then
    xdotool click 1
    pause
  fi
done

# F9 while the button is held: the frame that saves carries input too.
move_to "$cx" "$cy"
xdotool mousedown 1
pause
move_to $((cx + 40)) $((cy - 30))
xdotool key F9
pause
xdotool mouseup 1
for _ in $(seq 100); do
  ls "$data"/replays/bug-*.rec >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 0.5
kill -TERM "$game_pid"
wait "$game_pid"
game_code=$?
game_pid=
if [ $game_code -ne 0 ]; then
  echo "FAILED: the window run exited with $game_code"
  cat "$work/game.out"
  exit 1
fi

if ! grep -q "Consent: granted" "$data/swarmbreak.log"; then
  echo "FAILED: the consent dialog was not answered by the hand"
  tail -20 "$data/swarmbreak.log"
  exit 1
fi
saved=$(ls "$data"/replays/bug-*.rec 2>/dev/null | head -1)
if [ -z "$saved" ]; then
  echo "FAILED: F9 saved no recording under replays/"
  tail -20 "$data/swarmbreak.log"
  exit 1
fi
[ -n "${KEEP_RECORDING:-}" ] && cp "$saved" "$KEEP_RECORDING"
env -u DISPLAY "$exe" --headless --replay "$saved" --replay-check >"$work/replay.out" 2>&1
replay_code=$?
cat "$work/replay.out"
if [ $replay_code -ne 0 ]; then
  echo "FAILED: the hand-played run does not replay to its digest (exit $replay_code)"
  exit 1
fi
grep -q "it matches the recording" "$work/replay.out" || { echo "FAILED: the replay did not say it matches"; exit 1; }
# The recording must hold the hand's input, or this proves nothing.
pointers=$(grep -o '[0-9]* pointer and [0-9]* key events' "$work/replay.out" | head -1)
[ "${pointers%% *}" -ge 50 ] 2>/dev/null || { echo "FAILED: too little pointer input was recorded ($pointers)"; exit 1; }
[ "$(echo "$pointers" | awk '{print $4}')" -ge 1 ] || { echo "FAILED: F9 itself was not recorded ($pointers)"; exit 1; }
sizes=$(grep -o '[0-9]* screen sizes' "$work/replay.out" | head -1)
[ "${sizes%% *}" -ge 2 ] 2>/dev/null || { echo "FAILED: the window's new size was not recorded ($sizes)"; exit 1; }
echo "PASSED: the hand-played run replays headless to the digest F9 saved"
