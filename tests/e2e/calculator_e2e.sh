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

# The soft hyphen typed below has no key on the server's keyboard: it gets a spare one of its own
# before any program starts. (Given none, xdotool maps one for the moment of typing it and maps it
# back, and a program that reads the changed map while keys arrive takes them wrongly.)
spare_key=$(xmodmap -pke | awk 'NF == 3 {key = $2} END {print key}')
xmodmap -e "keycode $spare_key = hyphen"

openbox --sm-disable &
window_manager=$!
pids+=("$window_manager")
"$(dirname "$0")/../support/await-window-manager" || { echo "FAIL: the window manager did not start"; exit 1; }

window=''
start_program() { # start_program [ARGUMENT...]
    "$program" "$@" &
    program_pid=$!
    pids+=("$program_pid")
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$(escape "$caption")\$" | head -n 1 || true)
    if [[ -z $window ]]; then
        echo "FAIL: no window \"$caption\" appeared; what there was:"
        if kill -0 "$program_pid" 2>/dev/null; then
            ps -o pid=,stat=,wchan:32=,etime=,args= -p "$program_pid" | sed 's/^/    running: /'
        else
            wait "$program_pid" && echo "    the program ended with 0" || echo "    the program ended with $?"
        fi
        xwininfo -root -tree | grep -E '^\s+0x' | grep -v '(has no name)' | sed 's/^ */    window: /'
        local found
        for found in $(xdotool search --name "^$(escape "$caption")\$" 2>/dev/null); do
            echo "    \"$caption\" $found: $(xwininfo -id "$found" | grep -E 'Map State')"
        done
        if kill -0 "$window_manager" 2>/dev/null; then
            ps -o pid=,stat=,wchan:32=,etime=,args= -p "$window_manager" | sed 's/^/    window manager: /'
        else
            echo "    the window manager has ended"
        fi
        exit 1
    fi
    if [[ $(await "$window" xdotool getactivewindow) != "$window" ]]; then
        # Now and then, on a loaded machine, openbox gives a new window no focus. A user would
        # click on it; the window manager is asked to activate it, as a click on it would.
        echo "NOTE: the window manager did not activate the new window; asking it to"
        "$(dirname "$0")/../support/activate-window" "^$(escape "$caption")\$"
        local active
        active=$(await "$window" xdotool getactivewindow)
        [[ $active == "$window" ]] || {
            echo "FAIL: the window \"$caption\" ($window) never became active; the active window is '$active'"
            exit 1
        }
    fi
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

click() { # click X Y [BUTTON]: a click, left unless BUTTON says otherwise, at design pixels
    # A move with --sync to where the pointer already is waits 15 seconds for it to get there.
    xdotool mousemove_relative 1 0
    xdotool mousemove --sync --window "$window" "$1" "$2" click "${3:-1}"
}

clipboard() { xclip -o -selection clipboard; }

# Empties the clipboard. xclip takes the selection in a process of its own, in the background: it
# is empty once it reads so, and only then does a later copy land after it.
clear_clipboard() {
    printf '' | xclip -selection clipboard
    await '' clipboard >/dev/null
}

# The sizes of a window's icon (_NET_WM_ICON), as "16x16 24x24 ...".
icon_sizes() { xprop -id "$1" _NET_WM_ICON | grep -oE 'Icon \([0-9]+ x [0-9]+\)' | tr -d 'Icon() ' | xargs; }

# Copies a field's whole text with the keyboard; the clipboard is cleared first.
copy_field() { # copy_field X Y
    clear_clipboard
    click "$1" "$2"
    xdotool key ctrl+a ctrl+c
}

# Prints the font files that the program has loaded, one a line, as "FAMILY STYLE|SPACING": a
# loaded font's file is mapped into the process (/proc/PID/maps). SPACING is fontconfig's: empty
# for a proportional face, 100 for a monospaced one, 90 for a dual-width one.
loaded_fonts() {
    grep -oE '/[^ ]+\.(ttf|ttc|otf|pfa|pfb|pcf|pcf\.gz)$' "/proc/$program_pid/maps" | sort -u |
        while read -r file; do
            fc-scan --format '%{family[0]} %{style[0]}|%{spacing}\n' "$file" | head -n 1
        done
}

# Prints where WINDOW's client area is on the screen: X Y WIDTH HEIGHT.
client_area() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print x, y, w, h}'
}

# Prints the frame that the window manager draws around WINDOW: LEFT RIGHT TOP BOTTOM.
frame_extents() { xprop -id "$1" _NET_FRAME_EXTENTS | tr -d ',' | awk '{print $3, $4, $5, $6}'; }

start_program
check "window shown under its caption alone" "$(xdotool getwindowname "$window")" "$caption"
check "window class is the application title" \
    "$(xprop -id "$window" WM_CLASS | sed -E 's/.*, "(.*)"$/\1/')" "$title"
check "window carries the program's icon" "$(icon_sizes "$window")" "16x16 24x24 32x32 48x48 64x64"
check "task-bar text (the icon name) is the application title" \
    "$(xprop -id "$window" _NET_WM_ICON_NAME | sed -E 's/^[^"]*"(.*)"$/\1/')" "$title"
read -r client_x client_y width height < <(client_area "$window")
check "client area at the designed size" "${width}x${height}" "$client_size"
# The frame's top left is where the form data places the window.
read -r left right top bottom < <(frame_extents "$window")
check "frame at the designed place" "$((client_x - left)),$((client_y - top))" "$frame_position"

# 12 typed over the selected 0, Tab, 18 typed over the selected 0, a click on the operation.
# A soft hyphen typed after the 12 (Compose - - space, say) is refused: a field that took it would
# look the same and read 0.
xdotool type --delay 30 12
xdotool type --delay 30 $'\u00ad'
copy_field "${spe_1[@]}"
check "an invisible character typed is refused" "$(await 12 clipboard)" 12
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
clear_clipboard
xdotool key ctrl+c
check "error box copied with Ctrl+C" "$(await "$title"$'\n'"Division by zero." clipboard)" \
    "$title"$'\n'"Division by zero."
check "the box takes the input: the window is blocked" "$(xdotool getactivewindow)" "$box"
check "the box is a dialog of the window" "$(xprop -id "$box" WM_TRANSIENT_FOR | awk '{print $NF}')" \
    "$(printf '0x%x' "$window")"
# Centred: the middle of its client area is that of the window's, to a pixel of rounding.
read -r box_x box_y box_width box_height < <(client_area "$box")
dx=$((box_x + box_width / 2 - client_x - width / 2))
dy=$((box_y + box_height / 2 - client_y - height / 2))
check "the box opens centred over the window" "$((dx * dx <= 1 && dy * dy <= 1 ? 0 : 1)) ($dx,$dy off)" \
    "0 ($dx,$dy off)"
# Every text is drawn in a proportional face, the box's too, which takes the desktop's default
# font where the window has the fonts of its design: a monospaced one there would set "Division by
# zero." in a typewriter's letters.
fonts=$(loaded_fonts)
echo "fonts loaded with the box open: $(cut -d'|' -f1 <<<"$fonts" | paste -sd, | sed 's/,/, /g')"
check "the program has loaded its fonts" "$([[ -n $fonts ]] && echo yes)" yes
check "no font it has loaded is monospaced" "$(grep -v '|$' <<<"$fonts" | cut -d'|' -f1 | paste -sd,)" ""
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

# Every mouse button, and a quick second click.
start_program
# A click into the first field, Tab, and a second click within 200 ms: Qt takes the second
# press for a double click, which brings the focus back and selects the number under it.
xdotool mousemove --sync --window "$window" "${spe_1[@]}" click 1 key Tab click 1
xdotool type --delay 30 5
copy_field "${spe_1[@]}"
check "a quick second click takes the focus: typed into the first field" "$(await 5 clipboard)" 5
copy_field "${spe_2[@]}"
check "... not into the second" "$(await 0 clipboard)" 0
# A right click into the first field, from the second: the focus comes with the whole text
# selected, and the context menu opens. Escape closes it; typing replaces the text.
click "${spe_1[@]}" 3
xdotool key Escape
xdotool type --delay 30 7
copy_field "${spe_1[@]}"
check "a right click selects the whole text of the field it focuses" "$(await 7 clipboard)" 7
# A middle click into the second field pastes the X primary selection over its whole text, up
# to the first line break.
printf '34\n56' | xclip -selection primary
await 34$'\n'56 xclip -o -selection primary >/dev/null
click "${spe_2[@]}" 2
copy_field "${spe_2[@]}"
check "a middle click pastes the first line of the primary selection" "$(await 34 clipboard)" 34
# Right and middle clicks on a button do nothing: the field being edited is not left, so its
# text is not clamped.
xdotool key ctrl+a
xdotool type --delay 30 99999
click "${b_plus[@]}" 3
click "${b_plus[@]}" 2
copy_field "${spe_2[@]}"
check "right and middle clicks on a button leave the field as it is" "$(await 99999 clipboard)" 99999
click "${b_ende[@]}"
await_exit
check "exit code after the mouse buttons" "$exit_status" 0

# The window system closing the window ends the program with exit code 0 too. Qt's own options
# on the command line change nothing: the programs read no command line.
start_program -qwindowtitle Hallo -qwindowgeometry 300x200+0+0
read -r _ _ width height < <(client_area "$window")
check "Qt's options on the command line change neither caption nor size" \
    "$(xdotool getwindowname "$window") ${width}x${height}" "$caption $client_size"
wmctrl -i -c "$window"
await_exit
check "exit code after the window system closed the window" "$exit_status" 0

# A panel along the right edge of the screen, as a desktop's dock stands there: it reserves a
# strip 120 pixels wide (_NET_WM_STRUT_PARTIAL), and the window manager takes it off the work
# area (_NET_WORKAREA, a rectangle for each desktop: the first is the one shown) that windows are
# to stay in.
xmessage -name zahlix-dock -buttons '' -geometry 120x1024+1160+0 dock &
pids+=($!)
dock=$(timeout 30 xdotool search --sync --onlyvisible --classname '^zahlix-dock$' | head -n 1 || true)
[[ -n $dock ]] || { echo "FAIL: the dock did not appear"; exit 1; }
xprop -id "$dock" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL 0,120,0,0,0,0,0,1023,0,0,0,0
check "the dock reserves its strip of the screen" \
    "$(await "0, 0, 1160, 1024" bash -c "xprop -root _NET_WORKAREA | sed 's/.* = //' | cut -d, -f1-4")" "0, 0, 1160, 1024"

# At twice the design resolution the window reaches past the work area's right edge at its
# designed place (version 2.0 past the screen's too): it is moved into the work area, frame and
# all, not resized. Its top, which fits, stays where it was designed.
QT_SCALE_FACTOR=2 start_program
read -r client_x client_y width height < <(client_area "$window")
read -r left right top bottom < <(frame_extents "$window")
read -r design_width design_height <<<"${client_size/x/ }"
check "the scaled window at twice its designed size" "${width}x${height}" \
    "$((2 * design_width))x$((2 * design_height))"
frame="$((client_x - left)),$((client_y - top)) to $((client_x + width + right)),$((client_y + height + bottom))"
check "the scaled window's frame in the work area beside the dock" \
    "$frame in 1160x1024: $((client_x - left >= 0 && client_x + width + right <= 1160 && client_y + height + bottom <= 1024 ? 1 : 0))" \
    "$frame in 1160x1024: 1"
check "the scaled window's top where designed" "$((client_y - top))" "$((2 * ${frame_position#*,}))"
wmctrl -i -c "$window"
await_exit
check "exit code of the scaled window" "$exit_status" 0

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
