#!/usr/bin/env bash
# Which window system a program built on the shell draws on when the desktop is a Wayland one: a
# Wayland compositor (Weston, headless) beside the X server that such a desktop also runs
# (XWayland; here the test's own Xvfb), with Qt's Wayland plugin installed; on X11 alone; and
# what a program says where it finds no display at all.
#
#   tests/support/with-xvfb tests/shell/check_window_system.sh IDENTITY_PROGRAM
#
# IDENTITY_PROGRAM prints the window system it draws on as its third line (identity_program.cpp).
set -euo pipefail

program=$1
runtime_dir=$(mktemp -d) # private to this user, as Wayland wants it
compositor=''
trap '[[ -z $compositor ]] || kill "$compositor" 2>/dev/null; rm -rf "$runtime_dir"' EXIT
export XDG_RUNTIME_DIR=$runtime_dir
unset QT_QPA_PLATFORM

weston --backend=headless-backend.so --socket=wayland-zahlix --idle-time=0 >"$runtime_dir/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 600); do # up to 30 s, for a loaded machine
    [[ -S $runtime_dir/wayland-zahlix ]] && break
    kill -0 "$compositor" 2>/dev/null || break
    sleep 0.05
done
[[ -S $runtime_dir/wayland-zahlix ]] || { echo "FAIL: Weston did not start; it said:"; cat "$runtime_dir/weston.log"; exit 1; }

failures=0
check() { # check DESCRIPTION EXPECTED COMMAND...
    local output platform
    output=$(timeout 60 "${@:3}" 2>"$runtime_dir/stderr") || true
    platform=$(sed -n 3p <<<"$output")
    if [[ $platform == "$2" ]]; then
        echo "PASS: $1"
    else
        echo "FAIL: $1: drew on '$platform', expected '$2'; the program printed:"
        cat - "$runtime_dir/stderr" <<<"$output" | sed 's/^/    /'
        failures=$((failures + 1))
    fi
}

# With no display at all a program cannot start, and Qt says so as the README quotes it: that
# it could not connect to the X display, and nothing of Wayland, which was never asked for
# (beyond the list of Qt's plugins at the end).
check_no_display() { # check_no_display DESCRIPTION COMMAND...
    local output message
    output=$(timeout 60 "${@:2}" 2>"$runtime_dir/stderr") || true
    message=$(grep -v '^Available platform plugins are:' "$runtime_dir/stderr" || true)
    if [[ -z $output && $(head -n 1 <<<"$message") == 'qt.qpa.xcb: could not connect to display'* ]] &&
        ! grep -qi wayland <<<"$message"; then
        echo "PASS: $1"
    else
        echo "FAIL: $1: expected Qt's message of a missing X display and no word of Wayland; the program printed:"
        cat - "$runtime_dir/stderr" <<<"$output" | sed 's/^/    /'
        failures=$((failures + 1))
    fi
}

check "on a Wayland desktop with an X server, through X11" xcb \
    env WAYLAND_DISPLAY=wayland-zahlix "$program"
check "with no X server, on Wayland natively" wayland \
    env -u DISPLAY WAYLAND_DISPLAY=wayland-zahlix "$program"
check "on Wayland when the user names it" wayland \
    env WAYLAND_DISPLAY=wayland-zahlix QT_QPA_PLATFORM=wayland "$program"
check "on X11 where there is no Wayland" xcb \
    env -u WAYLAND_DISPLAY "$program"
check_no_display "with no display, Qt's message of X11 alone" \
    env -u DISPLAY -u WAYLAND_DISPLAY "$program"

((failures == 0)) || { echo "$failures check(s) failed"; exit 1; }
