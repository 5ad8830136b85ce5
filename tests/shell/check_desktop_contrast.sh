#!/usr/bin/env bash
# The programs follow the desktop's high-contrast setting (shell/desktop_contrast.h). A program of
# the shell with a plain window (contrast_program), offscreen, tells the colours it shows; it runs
# on a session bus of the test's own (support/with-session-bus, which starts no service on
# demand), with no portal, with none at all, and with a fake portal (fake_portal) that says what
# each case needs, changes it while the program runs, or hangs.
#
#   tests/shell/check_desktop_contrast.sh CONTRAST_PROGRAM FAKE_PORTAL
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=../support/checks.sh
source "$here/../support/checks.sh"

if [[ ${1:-} != --on-the-bus ]]; then
    exec "$here/../support/with-session-bus" -- "$0" --on-the-bus "$@"
fi
shift
program=$1
portal=$2
export QT_QPA_PLATFORM=offscreen
unset GTK_THEME DISPLAY WAYLAND_DISPLAY

work=$(mktemp -d)
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT

# Under high contrast the controls are outlined (framed); under the desktop's palette they are not.
high="#ffffff #000000 framed"
inverse="#000000 #ffffff framed"
# The D-Bus timeout of a question that sets none of its own; a start that waited for the portal
# until then would take at least that long.
bus_timeout_ms=25000

portal_named() { # portal_named true|false: holds when the portal's name has an owner, or has not
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.portal.Desktop | grep -qw "$1"
}

# Starts the fake portal with ARGUMENTs, and waits until it has the portal's name.
start_portal() { # start_portal [ARGUMENT...]
    "$portal" "$@" >"$work/portal.out" 2>"$work/portal.err" &
    portal_pid=$!
    pids+=("$portal_pid")
    await 10 grep -qx ready "$work/portal.out" ||
        give_up "the fake portal did not start; it said:" "$(cat "$work/portal.err")"
}

# Ends the fake portal, and waits until the bus has given up its name.
stop_portal() {
    kill "$portal_pid"
    wait "$portal_pid" 2>/dev/null || true
    await 10 portal_named false || give_up "the portal's name stayed taken after the fake portal ended"
}

# Starts the program, which runs until stop_program; what it prints goes to $work/program.out.
start_program() {
    # Emptied here, before the program starts: a redirection of the background job itself may come
    # only after the first look at the file, which would then see the last program's lines.
    : >"$work/program.out"
    : >"$work/program.err"
    "$program" >>"$work/program.out" 2>>"$work/program.err" &
    program_pid=$!
    pids+=("$program_pid")
}

program_state() { # whether the program started last runs still, or how it ended
    if kill -0 "$program_pid" 2>/dev/null; then
        echo "runs still"
    else
        local code=0
        wait "$program_pid" 2>/dev/null || code=$?
        echo "ended with $code"
    fi
}

stop_program() {
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
}

# Runs the program until its window has shown (with the argument "once"); its first line goes to
# $work/program.out. The program is given 20 s, for a loaded machine: the bus's own timeout is
# longer.
run_once() { # run_once [ENVIRONMENT...]
    if ! env "$@" timeout 20 "$program" once >"$work/program.out" 2>"$work/program.err"; then
        fail "the program did not end by itself after its window showed${*:+ (with $*)}; it said:" \
            "$(cat "$work/program.out" "$work/program.err")"
    fi
}

has_lines() { (($(wc -l <"$work/program.out") >= $1)); } # has_lines N

# Prints the program's line N without the time, once it is there (within 10 s), else nothing.
line() { # line N
    await 10 has_lines "$1" || true
    sed -n "${1}p" "$work/program.out" | cut -d ' ' -f 1-4
}

# The milliseconds from the program's start to its window's showing, from its first line.
start_time() { sed -n 1p "$work/program.out" | cut -d ' ' -f 5; }

# What the program said on standard error of the bus or the portal: nothing, for a program that
# found neither.
said_of_the_bus() { grep -iE 'dbus|d-bus|portal' "$work/program.err" || true; }

# Sets a setting of the fake portal, which tells the program of the change.
change() { # change NAMESPACE KEY DBUS_SEND_VARIANT
    dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
        org.zahlix.FakePortal.Change "string:$1" "string:$2" "$3" >/dev/null
}

a11y=org.gnome.desktop.a11y.interface
interface=org.gnome.desktop.interface
appearance=org.freedesktop.appearance

# Without a session bus, and without a portal on one: the desktop's palette, and not a word.
run_once DBUS_SESSION_BUS_ADDRESS=
normal=$(line 1)
[[ $normal == shown\ *\ plain ]] ||
    give_up "without a session bus, the program showed '$normal', not the desktop's palette"
pass "without a session bus, the desktop's palette ($normal)"
check "without a session bus, nothing said of it" "$(said_of_the_bus)" ""
normal=${normal#shown }
run_once
check "without a portal, the desktop's palette" "$(line 1)" "shown $normal"
check "without a portal, nothing said of it" "$(said_of_the_bus)" ""
run_once DBUS_SESSION_BUS_ADDRESS= GTK_THEME=HighContrastInverse
check "GTK_THEME=HighContrastInverse without a session bus" "$(line 1)" "shown $inverse"

# The switch on at the start: the window shows in high contrast; then off, on, and on a dark
# desktop, as the portal tells of each change.
start_portal $a11y high-contrast b:true $interface gtk-theme s:Adwaita
start_program
first=$(line 1)
[[ -n $first ]] || give_up "the program showed no window within 10 s; it $(program_state); it said:" \
    "$(cat "$work/program.err")"
check "the switch on at the start: the window shows black on white" "$first" "shown $high"
change $a11y high-contrast variant:boolean:false
check "the switch turned off: the desktop's palette again" "$(line 2)" "palette $normal"
change $a11y high-contrast variant:boolean:true
check "the switch turned on: black on white" "$(line 3)" "palette $high"
change $appearance color-scheme variant:uint32:1
check "the desktop turned dark under the switch: white on black" "$(line 4)" "palette $inverse"
stop_program
stop_portal

# A desktop caught in a loop: 10,001 changes in two seconds end with the switch on. The program
# takes the last of them, and restyles itself a few times a second, not once for each.
start_portal $a11y high-contrast b:false
start_program
line 1 >/dev/null
dbus-send --session --print-reply --reply-timeout=60000 --dest=org.freedesktop.portal.Desktop \
    /org/freedesktop/portal/desktop org.zahlix.FakePortal.Flood \
    string:$a11y string:high-contrast uint32:10001 uint32:5000 >/dev/null
flooded() { tail -n 1 "$work/program.out" | grep -q "^palette $high "; }
await 10 flooded || true
last=$(tail -n 1 "$work/program.out")
check "after a flood of changes, the last one's: black on white" "$(cut -d ' ' -f 1-4 <<<"$last")" "palette $high"
styles=$(cut -d ' ' -f 5 <<<"$last")
if [[ $styles =~ ^[0-9]+$ ]] && ((styles <= 100)); then
    pass "a flood of 10,001 changes in 2 s: restyled $styles times"
else
    fail "a flood of 10,001 changes in 2 s: restyled '$styles' times, not at most 100 (ten a second, and room)"
fi
stop_program
stop_portal

# A portal that answers in a single variant, as its later versions do.
start_portal --single-variant $interface gtk-theme s:HighContrastInverse
run_once
check "a portal answering in one variant: its theme HighContrastInverse" "$(line 1)" "shown $inverse"
stop_portal

# GTK_THEME overrides the desktop's theme, as in GTK.
start_portal $interface gtk-theme s:HighContrast
run_once GTK_THEME=Adwaita
check "GTK_THEME=Adwaita over the portal's HighContrast" "$(line 1)" "shown $normal"
run_once
check "the portal's theme HighContrast" "$(line 1)" "shown $high"
stop_portal

# A portal that never answers holds the window back for no longer than the start's bound.
start_portal --unanswered all $a11y high-contrast b:true
run_once
check "a portal that never answers: the desktop's palette" "$(line 1)" "shown $normal"
shown_after=$(start_time)
if [[ $shown_after =~ ^[0-9]+$ ]] && ((shown_after < bus_timeout_ms / 2)); then
    pass "a portal that never answers: the window shown after $shown_after ms"
else
    fail "a portal that never answers: the window shown after '$shown_after' ms, not well within the bus's $bus_timeout_ms ms"
fi
stop_portal

# A portal that answers only after the start has given up on it: its answer still counts. The
# start asks four questions; the fake leaves those unanswered, and answers when asked again.
start_portal --unanswered 4 $a11y high-contrast b:true
start_program
check "a portal that answers late: the window shows first in the desktop's palette" "$(line 1)" "shown $normal"
check "a portal that answers late: then black on white" "$(line 2)" "palette $high"
stop_program
stop_portal

summary
