#!/usr/bin/env bash
# The real program under GTK_THEME=HighContrastInverse, on an X server with a window manager:
# its window shows white text on black. Run inside an X server of its own:
#
#   tests/support/with-xvfb tests/shell/check_inverse_window.sh PROGRAM SCREEN_PICTURE PICTURE_COLOURS
#
# The window's client area is taken from the screen (screen_picture) and its colours read
# (picture_colours): black the most, and white the colour that stands out most from it.
set -euo pipefail
support=$(dirname "$0")/../support
# shellcheck source=../support/checks.sh
source "$support/checks.sh"

program=$1
screen_picture=$2
picture_colours=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

GTK_THEME=HighContrastInverse "$support/desktop_session.py" session bash -c '
    set -euo pipefail
    xdotool mousemove 0 0
    "$1" &
    trap "kill $! 2>/dev/null || true" EXIT
    window=$("$2/desktop_session.py" window "$(basename "$1")")
    read -r x y width height < <(xwininfo -id "$window" | awk "/Absolute upper-left X/ {x = \$4}
        /Absolute upper-left Y/ {y = \$4} /^  Width:/ {w = \$2} /^  Height:/ {h = \$2} END {print x, y, w, h}")
    "$3" grab "$x" "$y" "$width" "$height" "$4"' _ "$program" "$support" "$screen_picture" "$work/window.png" ||
    give_up "no picture of the window of $program was taken"
check "${program##*/} under GTK_THEME=HighContrastInverse: its background and text" \
    "$("$picture_colours" "$work/window.png")" "#000000 #ffffff"
summary
