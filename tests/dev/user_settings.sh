#!/usr/bin/env bash
# The suite leaves the settings of whoever runs it as they were. Run before every other test, it
# notes what is under the user's ~/.config and ~/.local (each file, folder and link, with its
# size and time of change), and makes the tests' own home anew; run after them all, it checks
# that nothing there was created, changed or removed meanwhile, and names what was.
#
#   tests/dev/user_settings.sh note STATE TEST_HOME
#   tests/dev/user_settings.sh compare STATE
#
# The user's home is HOME as CTest has it (the tests themselves run with TEST_HOME as theirs).
# A program of the user's desktop that writes there while the suite runs shows here too.
set -euo pipefail
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

mode=$1
state=$2
home=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}

settings() {
    local folder
    for folder in "$home/.config" "$home/.local"; do
        if [[ -e $folder ]]; then
            find "$folder" -xdev -printf '%y %s %T@ %p\n'
        fi
    done | LC_ALL=C sort -k4
}

case $mode in
    note)
        settings >"$state"
        test_home=$3
        rm -rf "$test_home"
        mkdir -p "$test_home/.config" "$test_home/.local/share" "$test_home/.local/state" "$test_home/.cache"
        mkdir -m 700 "$test_home/runtime"
        pass "noted $(wc -l <"$state") entries under $home/.config and $home/.local"
        ;;
    compare)
        [[ -f $state ]] || give_up "nothing was noted before the tests ($state)"
        # By path: "+" created, "-" removed, changed ones both ways.
        if changes=$(diff <(cat "$state") <(settings)); then
            pass "the tests left $home/.config and $home/.local as they were"
        else
            fail "the tests wrote into the user's own settings (- before, + after):" \
                "$(grep '^[<>]' <<<"$changes" | sed 's/^</-/; s/^>/+/')"
        fi
        ;;
    *) echo "usage: $0 note STATE TEST_HOME | compare STATE" >&2; exit 2 ;;
esac
summary
