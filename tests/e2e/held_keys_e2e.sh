#!/usr/bin/env bash
# The real program where Qt's AT-SPI bridge still holds keys back for the screen reader when
# what they are for goes, on an X server with a window manager and a registry of the test's
# (support/slow_registry.cpp) that answers late or never: its window closed by the window manager
# right after typed digits, and a context menu closed by Escape and replaced by the next one at
# once. The program ends with 0; under the sanitizers, that is with no leak of the bridge's copies
# of the keys reported.
#
#   tests/support/with-xvfb tests/support/with-slow-registry SLOW_REGISTRY tests/e2e/held_keys_e2e.sh PROGRAM
set -euo pipefail
support=$(dirname "$0")/../support
# shellcheck source=../support/checks.sh
source "$support/checks.sh"

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# answer DELAY_MS: how the registry answers each key from now on (below 0: never).
answer() {
    dbus-send --session --print-reply --dest=org.a11y.atspi.Registry / org.zahlix.SlowRegistry.Answer \
        "int32:$1" boolean:false >/dev/null
}

# run_program SCENARIO KEYS: starts the program in a session with a window manager, runs KEYS (a
# shell script, with the window's id as "$1") once its window is active (its first field has the
# focus), and closes the window through the window manager; checks that the program then ends
# with 0, showing the end of what it said otherwise.
run_program() {
    local scenario=$1 keys=$2 ended
    ended=$("$support/desktop_session.py" session bash -c '
        set -euo pipefail
        "$1" 2>"$3" &
        pid=$!
        window=$("$2/desktop_session.py" window "$(basename "$1")")
        bash -c "$4" _ "$window"
        wmctrl -i -c "$window"
        status=0
        wait "$pid" || status=$?
        echo "$status"' _ "$program" "$support" "$work/program.err" "$keys")
    check "$scenario: the exit code" "$ended" 0 "$(grep -v keyEventError "$work/program.err" | tail -n 40)"
}

# Typed digits, and the window closed before the bridge has given up on the registry: it still
# holds them back for the window as the program ends.
answer -1
run_program "keys held back as the window manager closes the window" 'xdotool type --delay 5 12'

# In the first field, the Menu key, Escape held 30 ms, and the Menu key again some 35 ms after:
# the registry answers each key after 80 ms, so the first menu closes on Escape's press while its
# release is still held back for it, and the next menu's event comes before that.
answer 80
run_program "a context menu closed by Escape and replaced by the next at once" \
    'xdotool key Menu && sleep 0.5 && xdotool keydown Escape && sleep 0.03 && xdotool keyup Escape &&
     sleep 0.035 && xdotool key Menu && sleep 0.5 && xdotool key Escape && sleep 0.5'
summary
