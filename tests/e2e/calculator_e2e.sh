#!/usr/bin/env bash
# End-to-end test of a calculator program on a real X server with a window manager, driven with
# real X input events (XTest, through xdotool). It reads what the program shows through the
# clipboard, as a user copying the text would. Run it inside an X server of its own:
#
#   tests/support/with-xvfb tests/e2e/calculator_e2e.sh PROGRAM
#
# The program's file name is its title (Zahlix2, Zahlix1). What its window looks like, and where
# its controls are, comes from the window's form data (tests/support/form_data.py); a control is
# clicked at its centre, in design pixels from the origin of the window's client area. Each
# scenario below starts the program and ends it; they run in order at the end.
set -euo pipefail
support=$(dirname "$0")/../support
# shellcheck source=../support/checks.sh
source "$support/checks.sh"

program=$1
title=${program##*/}
# caption, client_size, frame_position, and centre_NAME and enabled_NAME of each control
eval "$("$support/form_data.py" "$title")"
# The operation clicked after 12 and 18 are typed, and the result it shows.
case $title in
    Zahlix2) operation=b_ggT operation_result=6 ;;
    Zahlix1) operation=b_mal operation_result=216 ;;
    *) give_up "no operation known for the program $title" ;;
esac
# A disabled result field can be neither focused nor copied from: then the in-process tests
# alone read its text.
result_copyable=$enabled_e_ergebnis

pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done' EXIT

escape() { sed 's/[.[\*^$]/\\&/g' <<<"$1"; }

# Prints the first visible window named NAME, waiting up to 30 seconds for one; nothing if none.
await_window() { # await_window NAME
    timeout 30 xdotool search --sync --onlyvisible --name "^$(escape "$1")\$" 2>/dev/null | head -n 1 || true
}

no_window() { ! xdotool search --onlyvisible --name "^$(escape "$1")\$" >/dev/null; } # no_window NAME
is_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; } # is_active WINDOW

# The soft hyphen typed below has no key on the server's keyboard: it gets a spare one of its own
# before any program starts. (Given none, xdotool maps one for the moment of typing it and maps it
# back, and a program that reads the changed map while keys arrive takes them wrongly.)
map_soft_hyphen_key() {
    local spare_key
    spare_key=$(xmodmap -pke | awk 'NF == 3 {key = $2} END {print key}')
    xmodmap -e "keycode $spare_key = hyphen"
}

start_window_manager() {
    openbox --sm-disable &
    window_manager=$!
    pids+=("$window_manager")
    "$support/await-window-manager" || give_up "the window manager did not start"
}

# What there is on the screen when the program's window did not appear.
describe_screen() {
    ps -o pid=,stat=,wchan:32=,etime=,args= -p "$program_pid" | sed 's/^/program: /' || true
    xwininfo -root -tree | grep -E '^\s+0x' | grep -v '(has no name)' | sed 's/^ */window: /'
    local found
    for found in $(xdotool search --name "^$(escape "$caption")\$" 2>/dev/null); do
        echo "\"$caption\" $found: $(xwininfo -id "$found" | grep -E 'Map State')"
    done
    if kill -0 "$window_manager" 2>/dev/null; then
        ps -o pid=,stat=,wchan:32=,etime=,args= -p "$window_manager" | sed 's/^/window manager: /'
    else
        echo "the window manager has ended"
    fi
}

# Sets window to the program's shown window, if there is one yet; holds once there is, or once
# the program has ended without one.
shown_or_ended() {
    window=$(xdotool search --onlyvisible --name "^$(escape "$caption")\$" 2>/dev/null | head -n 1 || true)
    [[ -n $window ]] || program_ended
}

# Starts the program, sets window to its window once that is shown, and makes sure that the
# window is the active one. A program that ends without a window fails the test at once.
start_program() { # start_program [ARGUMENT...]
    "$program" "$@" &
    program_pid=$!
    pids+=("$program_pid")
    await 30 shown_or_ended || true
    if [[ -z $window ]]; then
        local state="still runs"
        if ! kill -0 "$program_pid" 2>/dev/null; then # not in a subshell: only this shell can wait
            wait "$program_pid" && state="ended with 0" || state="ended with $?"
        fi
        give_up "no window \"$caption\" appeared, and the program $state; what there was:" "$(describe_screen)"
    fi
    "$support/activate-window" "$window" || exit 1 # it says why
}

program_ended() { ! kill -0 "$program_pid"; }

# Sets exit_status to the program's exit code once it has ended, or to "still running" if it
# has not after 15 seconds (it is killed then). Not in a subshell: only this shell can wait.
await_exit() {
    exit_status=0
    if ! await 15 program_ended; then
        kill -9 "$program_pid" 2>/dev/null || true
        exit_status="still running"
        return
    fi
    wait "$program_pid" || exit_status=$?
}

# Clicks "Beenden", which ends the program with exit code 0.
end_with_beenden() { # end_with_beenden SCENARIO
    click b_ende
    await_exit
    check "exit code after Beenden ($1)" "$exit_status" 0
}

# Moves the pointer to the centre of CONTROL and has xdotool do ACTIONs there ("click 1").
at_control() { # at_control CONTROL ACTION...
    local centre=centre_$1 x y
    read -r x y <<<"${!centre}"
    # A move with --sync to where the pointer already is waits 15 seconds for it to get there.
    xdotool mousemove_relative 1 0
    xdotool mousemove --sync --window "$window" "$x" "$y" "${@:2}"
}

click() { at_control "$1" click "${2:-1}"; } # click CONTROL [BUTTON]: left unless BUTTON says

clipboard() { xclip -o -selection clipboard; }
clipboard_empty() { [[ -z $(clipboard) ]]; }
clipboard_filled() { [[ -n $(clipboard) ]]; }

# Empties the clipboard. xclip takes the selection in a process of its own, in the background: it
# is empty once it reads so, and only then does a later copy land after it.
clear_clipboard() {
    printf '' | xclip -selection clipboard
    await 10 clipboard_empty || true
}

# Prints what the copy made after clear_clipboard put into the clipboard, once it is there.
copied() {
    await 10 clipboard_filled || true
    clipboard
}

# Clicks into a field and selects its whole text with the keyboard.
select_field() { # select_field CONTROL
    click "$1"
    xdotool key ctrl+a
}

# Prints a field's whole text, copied with the keyboard.
field_text() { # field_text CONTROL
    clear_clipboard
    select_field "$1"
    xdotool key ctrl+c
    copied
}

# The sizes of a window's icon (_NET_WM_ICON), as "16x16 24x24 ...".
icon_sizes() { xprop -id "$1" _NET_WM_ICON | grep -oE 'Icon \([0-9]+ x [0-9]+\)' | tr -d 'Icon() ' | xargs; }

# Sets client_x, client_y, width and height to where WINDOW's client area is on the screen, and
# frame_left, frame_top, frame_right and frame_bottom to the edges of the frame that the window
# manager draws around it.
measure() { # measure WINDOW
    local left right top bottom
    read -r client_x client_y width height < <(xwininfo -id "$1" | awk '
        /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print x, y, w, h}')
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | tr -d ',' | awk '{print $3, $4, $5, $6}')
    frame_left=$((client_x - left)) frame_top=$((client_y - top))
    frame_right=$((client_x + width + right)) frame_bottom=$((client_y + height + bottom))
}

# Prints "centred" when the middle of BOX's client area is that of WINDOW's, to a pixel of
# rounding, else how far off it is.
centring() { # centring BOX WINDOW
    local box_x box_y box_width box_height dx dy
    measure "$1"
    read -r box_x box_y box_width box_height <<<"$client_x $client_y $width $height"
    measure "$2"
    dx=$((box_x + box_width / 2 - client_x - width / 2))
    dy=$((box_y + box_height / 2 - client_y - height / 2))
    if ((dx * dx <= 1 && dy * dy <= 1)); then echo centred; else echo "$dx,$dy off centre"; fi
}

# Prints "inside" when WINDOW's frame lies in the rectangle from 0,0 to WIDTH,HEIGHT, else where
# the frame is.
frame_inside() { # frame_inside WINDOW WIDTH HEIGHT
    measure "$1"
    if ((frame_left >= 0 && frame_top >= 0 && frame_right <= $2 && frame_bottom <= $3)); then
        echo inside
    else
        echo "$frame_left,$frame_top to $frame_right,$frame_bottom"
    fi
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

# The window is the one of the form data: caption, title, icon, size and place.
window_as_designed() {
    start_program
    check "window shown under its caption alone" "$(xdotool getwindowname "$window")" "$caption"
    check "window class is the application title" \
        "$(xprop -id "$window" WM_CLASS | sed -E 's/.*, "(.*)"$/\1/')" "$title"
    check "window carries the program's icon" "$(icon_sizes "$window")" "16x16 24x24 32x32 48x48 64x64"
    check "task-bar text (the icon name) is the application title" \
        "$(xprop -id "$window" _NET_WM_ICON_NAME | sed -E 's/^[^"]*"(.*)"$/\1/')" "$title"
    measure "$window"
    check "client area at the designed size" "${width}x${height}" "$client_size"
    # The frame's top left is where the form data places the window.
    check "frame at the designed place" "$frame_left,$frame_top" "$frame_position"
    end_with_beenden "the window as designed"
}

# 12 typed over the selected 0, Tab, 18 typed over the selected 0, a click on the operation.
typing_and_operation() {
    start_program
    xdotool type --delay 30 12
    # A soft hyphen typed after the 12 (Compose - - space, say) is refused: a field that took it
    # would look the same and read 0.
    xdotool type --delay 30 $'\u00ad'
    check "an invisible character typed is refused" "$(field_text spe_1)" 12
    xdotool key Tab
    xdotool type --delay 30 18
    click "$operation"
    if [[ $result_copyable ]]; then
        check "the result of $operation for 12 and 18" "$(field_text e_ergebnis)" "$operation_result"
    fi
    end_with_beenden "typing and an operation"
}

# Dividing by zero opens the error box over the window; OK closes it, and the window carries on.
division_by_zero_box() {
    start_program
    xdotool type --delay 30 12
    xdotool key Tab
    xdotool type --delay 30 0
    click b_div
    local box
    box=$(await_window "$title")
    [[ -n $box ]] || give_up "dividing by zero opened no error box titled \"$title\""
    pass "error box titled with the application title"
    check "error box carries the program's icon" "$(icon_sizes "$box")" "16x16 24x24 32x32 48x48 64x64"
    await 10 is_active "$box" || true
    clear_clipboard
    xdotool key ctrl+c
    check "error box copied with Ctrl+C" "$(copied)" "$title"$'\n'"Division by zero."
    check "the box takes the input: the window is blocked" "$(xdotool getactivewindow)" "$box"
    check "the box is a dialog of the window" "$(xprop -id "$box" WM_TRANSIENT_FOR | awk '{print $NF}')" \
        "$(printf '0x%x' "$window")"
    check "the box opens centred over the window" "$(centring "$box" "$window")" centred
    # Every text is drawn in a proportional face, the box's too, which takes the desktop's default
    # font where the window has the fonts of its design: a monospaced one there would set
    # "Division by zero." in a typewriter's letters.
    local fonts
    fonts=$(loaded_fonts)
    echo "fonts loaded with the box open: $(cut -d'|' -f1 <<<"$fonts" | paste -sd, | sed 's/,/, /g')"
    expect "the program has loaded its fonts" test -n "$fonts"
    check "no font it has loaded is monospaced" "$(grep -v '|$' <<<"$fonts" | cut -d'|' -f1 | paste -sd,)" ""
    xdotool key Return
    expect "error box closed by OK" await 10 no_window "$title"

    # The window carries on: the sum of 12 and 7.
    await 10 is_active "$window" || true
    select_field spe_2
    xdotool type --delay 30 7
    click b_plus
    check "window works after the error box" "$(field_text spe_2)" 7
    if [[ $result_copyable ]]; then
        check "the sum after the error box" "$(field_text e_ergebnis)" 19
    fi
    end_with_beenden "the error box"
}

# Every mouse button, and a quick second click.
mouse_buttons() {
    start_program
    # A click into the first field, Tab, and a second click within 200 ms: Qt takes the second
    # press for a double click, which brings the focus back and selects the number under it.
    at_control spe_1 click 1 key Tab click 1
    xdotool type --delay 30 5
    check "a quick second click takes the focus: typed into the first field" "$(field_text spe_1)" 5
    check "... not into the second" "$(field_text spe_2)" 0
    # A right click into the first field, from the second: the focus comes with the whole text
    # selected, and the context menu opens. Escape closes it; typing replaces the text.
    click spe_1 3
    xdotool key Escape
    xdotool type --delay 30 7
    check "a right click selects the whole text of the field it focuses" "$(field_text spe_1)" 7
    # A middle click into the second field pastes the X primary selection over its whole text, up
    # to the first line break.
    printf '34\n56' | xclip -selection primary
    await_output 34$'\n'56 xclip -o -selection primary >/dev/null
    click spe_2 2
    check "a middle click pastes the first line of the primary selection" "$(field_text spe_2)" 34
    # Right and middle clicks on a button do nothing: the field being edited is not left, so its
    # text is not clamped.
    select_field spe_2
    xdotool type --delay 30 99999
    click b_plus 3
    click b_plus 2
    check "right and middle clicks on a button leave the field as it is" "$(field_text spe_2)" 99999
    end_with_beenden "the mouse buttons"
}

# The window system closing the window ends the program with exit code 0 too. Qt's own options
# on the command line change nothing: the programs read no command line.
closed_by_window_system() {
    start_program -qwindowtitle Hallo -qwindowgeometry 300x200+0+0
    measure "$window"
    check "Qt's options on the command line change no caption" "$(xdotool getwindowname "$window")" "$caption"
    check "Qt's options on the command line change no size" "${width}x${height}" "$client_size"
    wmctrl -i -c "$window"
    await_exit
    check "exit code after the window system closed the window" "$exit_status" 0
}

# A panel along the right edge of the screen, as a desktop's dock stands there: it reserves a
# strip 120 pixels wide (_NET_WM_STRUT_PARTIAL), and the window manager takes it off the work
# area (_NET_WORKAREA, a rectangle for each desktop: the first is the one shown) that windows are
# to stay in. At twice the design resolution the window reaches past the work area's right edge
# at its designed place (version 2.0 past the screen's too): it is moved into the work area, frame
# and all, not resized. Its top, which fits, stays where it was designed.
work_area() { xprop -root _NET_WORKAREA | sed 's/.* = //' | cut -d, -f1-4; }

scaled_beside_a_dock() {
    xmessage -name zahlix-dock -buttons '' -geometry 120x1024+1160+0 dock &
    pids+=($!)
    local dock
    dock=$(timeout 30 xdotool search --sync --onlyvisible --classname '^zahlix-dock$' | head -n 1 || true)
    [[ -n $dock ]] || give_up "the dock did not appear"
    xprop -id "$dock" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL 0,120,0,0,0,0,0,1023,0,0,0,0
    check "the dock reserves its strip of the screen" "$(await_output "0, 0, 1160, 1024" work_area)" "0, 0, 1160, 1024"

    local design_width design_height scaled_size scaled_top
    read -r design_width design_height <<<"${client_size/x/ }"
    scaled_size=$((2 * design_width))x$((2 * design_height))
    scaled_top=$((2 * ${frame_position#*,}))
    QT_SCALE_FACTOR=2 start_program
    measure "$window"
    check "the scaled window at twice its designed size" "${width}x${height}" "$scaled_size"
    check "the scaled window's frame in the work area beside the dock" "$(frame_inside "$window" 1160 1024)" inside
    check "the scaled window's top where designed" "$frame_top" "$scaled_top"
    wmctrl -i -c "$window"
    await_exit
    check "exit code of the scaled window" "$exit_status" 0
}

map_soft_hyphen_key
start_window_manager
window_as_designed
typing_and_operation
division_by_zero_box
mouse_buttons
closed_by_window_system
scaled_beside_a_dock
summary
