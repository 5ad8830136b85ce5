#!/usr/bin/env bash
# End-to-end test of a calculator program on a real X server with a window manager, driven with
# real X input events (XTest, through xdotool). It reads what the program shows through the
# clipboard, as a user copying the text would. Run it inside an X server of its own:
#
#   tests/support/with-xvfb tests/e2e/calculator_e2e.sh PROGRAM SETTINGS
#
# SETTINGS is a file of shell variables that describe the program's window (see zahlix2.conf).
# Coordinates are design pixels from the origin of the window's client area.
set -euo pipefail

program=$1
# shellcheck source=zahlix2.conf
source "$2"

runtime_dir=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime_dir
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$runtime_dir"
}
trap cleanup EXIT

failures=0
check() { # check DESCRIPTION ACTUAL EXPECTED
    if [[ $2 == "$3" ]]; then
        echo "PASS: $1"
    else
        echo "FAIL: $1: got '$2', expected '$3'"
        failures=$((failures + 1))
    fi
}

# Waits until COMMAND prints EXPECTED, for up to 10 seconds; prints what it printed last.
await() { # await EXPECTED COMMAND...
    local expected=$1 actual='' tries
    shift
    for tries in $(seq 100); do
        actual=$("$@" 2>/dev/null || true)
        [[ $actual == "$expected" ]] && break
        sleep 0.1
    done
    printf '%s' "$actual"
}

escape() { sed 's/[.[\*^$]/\\&/g' <<<"$1"; }

openbox --sm-disable &
pids+=($!)
# The window manager is ready once it announces the hints this test relies on.
wm_ready=$(await yes bash -c 'xprop -root _NET_SUPPORTED | grep -q _NET_ACTIVE_WINDOW && echo yes')
[[ $wm_ready == yes ]] || { echo "FAIL: the window manager did not start"; exit 1; }

window=''
start_program() {
    "$program" &
    program_pid=$!
    pids+=("$program_pid")
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$(escape "$caption")\$" | head -n 1 || true)
    [[ -n $window ]] || { echo "FAIL: no window \"$caption\" appeared"; exit 1; }
    await "$window" xdotool getactivewindow >/dev/null
}

# Sets exit_status to the program's exit code once it has ended, or to "still running" if it
# has not after 15 seconds (it is killed then). Not in a subshell: only this shell can wait.
await_exit() {
    exit_status=0
    if ! timeout 15 tail --pid="$program_pid" -f /dev/null; then
        kill -9 "$program_pid" 2>/dev/null || true
        exit_status="still running"
        return
    fi
    wait "$program_pid" || exit_status=$?
}

click() { # click X Y: a left click at design pixels of the window
    xdotool mousemove --sync --window "$window" "$1" "$2" click 1
}

clipboard() { xclip -o -selection clipboard; }

# The sizes of a window's icon (_NET_WM_ICON), as "16x16 24x24 ...".
icon_sizes() { xprop -id "$1" _NET_WM_ICON | grep -oE 'Icon \([0-9]+ x [0-9]+\)' | tr -d 'Icon() ' | xargs; }

# Copies a field's whole text with the keyboard and prints it; the clipboard is cleared first.
copy_field() { # copy_field X Y
    printf '' | xclip -selection clipboard
    click "$1" "$2"
    xdotool key ctrl+a ctrl+c
}

start_program
check "window shown under its caption alone" "$(xdotool getwindowname "$window")" "$caption"
eval "$(xdotool getwindowgeometry --shell "$window")"
check "window class is the application title" \
    "$(xprop -id "$window" WM_CLASS | sed -E 's/.*, "(.*)"$/\1/')" "$title"
check "window carries the program's icon" "$(icon_sizes "$window")" "16x16 24x24 32x32 48x48 64x64"
check "client area at the designed size" "${WIDTH}x${HEIGHT}" "$client_size"
# The frame's top left is where the form data places the window.
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | tr -d ',' | awk '{print $3, $4, $5, $6}')
client_x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
client_y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
check "frame at the designed place" "$((client_x - left)),$((client_y - top))" "$frame_position"

# 12 typed over the selected 0, Tab, 18 typed over the selected 0, a click on the operation.
xdotool type --delay 30 12
xdotool key Tab
xdotool type --delay 30 18
click "${operation[@]}"
# A disabled result field can be neither focused nor copied from: then the in-process tests
# alone read its text.
result_readable=${result_field:+yes}
if [[ $result_readable ]]; then
    copy_field "${result_field[@]}"
    check "result of 12 and 18" "$(await "$operation_result" clipboard)" "$operation_result"
fi

# The second operand set to 0 empties the result; dividing then opens the error box.
copy_field "${spe_2[@]}"
xdotool type --delay 30 0
click "${b_div[@]}"
box=$(timeout 10 xdotool search --sync --onlyvisible --name "^$(escape "$title")\$" | head -n 1)
check "error box titled with the application title" "$(xdotool getwindowname "$box")" "$title"
check "error box carries the program's icon" "$(icon_sizes "$box")" "16x16 24x24 32x32 48x48 64x64"
await "$box" xdotool getactivewindow >/dev/null
printf '' | xclip -selection clipboard
xdotool key ctrl+c
check "error box copied with Ctrl+C" "$(await "$title"$'\n'"Division by zero." clipboard)" \
    "$title"$'\n'"Division by zero."
check "the box takes the input: the window is blocked" "$(xdotool getactivewindow)" "$box"
xdotool key Return
check "error box closed by OK" "$(await gone bash -c "xdotool search --onlyvisible --name '^$(escape "$title")\$' >/dev/null || echo gone")" gone

# The window carries on: the sum of 12 and 0.
await "$window" xdotool getactivewindow >/dev/null
copy_field "${spe_2[@]}"
xdotool type --delay 30 7
click "${b_plus[@]}"
copy_field "${spe_2[@]}"
check "window works after the error box" "$(await 7 clipboard)" 7
if [[ $result_readable ]]; then
    copy_field "${result_field[@]}"
    check "the sum after the error box" "$(await 19 clipboard)" 19
fi

# "Beenden" ends the program with exit code 0.
click "${b_ende[@]}"
await_exit
check "exit code after Beenden" "$exit_status" 0

# So does the window system closing the window.
start_program
wmctrl -i -c "$window"
await_exit
check "exit code after the window system closed the window" "$exit_status" 0

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
