#!/usr/bin/env bash
# Which window system a program built on the shell draws on when the desktop is a Wayland one: a
# Wayland compositor (Weston, headless) beside the X server that such a desktop also runs
# (XWayland; here the test's own Xvfb), with Qt's Wayland plugin installed; on X11 alone; and
# what a program says where it finds no display at all.
#
#   tests/support/with-xvfb tests/shell/check_window_system.sh IDENTITY_PROGRAM
#
# IDENTITY_PROGRAM prints the window system it draws on as its third line (identity_program.cpp).
# Weston's socket and the program's output go into the runtime folder that with-xvfb gives the
# run, private to this user as Wayland wants it.
set -euo pipefail
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

program=$1
[[ -d ${XDG_RUNTIME_DIR:-} ]] || give_up "no runtime folder: run this under tests/support/with-xvfb"
socket=$XDG_RUNTIME_DIR/wayland-zahlix
output=$XDG_RUNTIME_DIR/output
errors=$XDG_RUNTIME_DIR/errors
unset QT_QPA_PLATFORM

weston --backend=headless-backend.so --socket=wayland-zahlix --idle-time=0 >"$XDG_RUNTIME_DIR/weston.log" 2>&1 &
compositor=$!
trap 'kill "$compositor" 2>/dev/null || true' EXIT
listening_or_ended() { [[ -S $socket ]] || ! kill -0 "$compositor"; }
await 30 listening_or_ended || true # for a loaded machine
[[ -S $socket ]] || give_up "Weston did not start; it said:" "$(cat "$XDG_RUNTIME_DIR/weston.log")"

run() { timeout 60 "$@" >"$output" 2>"$errors" || true; } # run COMMAND...
printed() { cat "$output" "$errors" | grep . || echo "(nothing)"; }

drawn_on() { # drawn_on DESCRIPTION WINDOW_SYSTEM COMMAND...: COMMAND runs the program
    run "${@:3}"
    check "$1" "$(sed -n 3p "$output")" "$2" "the program printed:" "$(printed)"
}

drawn_on "on a Wayland desktop with an X server, through X11" xcb \
    env WAYLAND_DISPLAY=wayland-zahlix "$program"
drawn_on "with no X server, on Wayland natively" wayland \
    env -u DISPLAY WAYLAND_DISPLAY=wayland-zahlix "$program"
drawn_on "on Wayland when the user names it" wayland \
    env WAYLAND_DISPLAY=wayland-zahlix QT_QPA_PLATFORM=wayland "$program"
drawn_on "on X11 where there is no Wayland" xcb \
    env -u WAYLAND_DISPLAY "$program"

# With no display at all a program cannot start, and Qt says so as the README quotes it: that
# it could not connect to the X display, and nothing of Wayland, which was never asked for
# (beyond the list of Qt's plugins at the end).
run env -u DISPLAY -u WAYLAND_DISPLAY "$program"
message=$(grep -v '^Available platform plugins are:' "$errors" || true)
check "with no display, the program draws nothing" "$(cat "$output")" ""
check "with no display, Qt's first words are of the X display" "$(head -n 1 <<<"$message" | sed 's/ *$//')" \
    "qt.qpa.xcb: could not connect to display" "Qt said:" "$message"
check "with no display, no word of Wayland" "$(grep -i wayland <<<"$message" || true)" ""

summary
