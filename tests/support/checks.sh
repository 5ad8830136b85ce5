# shellcheck shell=bash
# The bookkeeping of a test script: checks that print PASS or FAIL a line each, a count of the
# failed ones, a wait for a condition, and the closing summary. Source it from the script:
#
#   source "$(dirname "$0")/../support/checks.sh"
#   check "window class" "$(xprop ...)" Zahlix2
#   expect "the package installs" dpkg -i "$deb"
#   summary
#
# A FAIL line says what was wrong, so the log alone tells why a test failed.

failures=0

# In a script under set -e, a command that fails outside every check ends the script; it says so
# on a FAIL line of its own, with its exit code and where it stands, so that no test ends without
# saying why: also in a function (errtrace), but not inside a command substitution or subshell,
# whose status the script itself goes on to judge.
if [[ $- == *e* ]]; then
    set -o errtrace
    trap 'ended_with=$?; ((BASH_SUBSHELL > 0)) || echo "FAIL: \"$BASH_COMMAND\" failed with exit code $ended_with (${BASH_SOURCE[0]##*/}, line $LINENO); the script ends here"' ERR
fi

pass() { echo "PASS: $1"; }

fail() { # fail DESCRIPTION [DETAIL...]: a failed check, with the DETAIL texts indented below
    local description=$1 detail
    shift
    echo "FAIL: $description"
    for detail in "$@"; do
        [[ -z $detail ]] || printf '%s\n' "$detail" | sed 's/^/    /'
    done
    failures=$((failures + 1))
}

# Fails and ends the script at once, for a failure after which no later check would mean anything.
give_up() { # give_up DESCRIPTION [DETAIL...]
    fail "$@"
    summary
}

check() { # check DESCRIPTION ACTUAL EXPECTED [DETAIL...]: passes when the two texts are the same
    if [[ $2 == "$3" ]]; then
        pass "$1"
    else
        fail "$1: got '$2', expected '$3'" "${@:4}"
    fi
}

expect() { # expect DESCRIPTION COMMAND...: passes when COMMAND succeeds; shows its output if not
    local output status=0
    output=$("${@:2}" 2>&1) || status=$?
    if ((status == 0)); then
        pass "$1"
    elif [[ -z $output ]]; then
        fail "$1 (exit code $status)"
    else
        fail "$1 (exit code $status); it printed:" "$output"
    fi
}

# Runs COMMAND until it succeeds, every 0.1 s for up to SECONDS; fails when it never does. Waits
# for a condition, not for a time, and the time is generous for a loaded machine.
await() { # await SECONDS COMMAND...
    local seconds=$1 tries
    shift
    for ((tries = 10 * seconds; tries > 0; tries--)); do
        "$@" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# Runs COMMAND until it prints EXPECTED, for up to 10 seconds; prints what it printed last.
await_output() { # await_output EXPECTED COMMAND...
    local expected=$1 actual='' tries
    shift
    for ((tries = 100; tries > 0; tries--)); do
        actual=$("$@" 2>/dev/null || true)
        [[ $actual == "$expected" ]] && break
        sleep 0.1
    done
    printf '%s' "$actual"
}

# Ends the script: with 0 when every check passed, else with 1, saying how many failed.
summary() { # summary [ADVICE]: ADVICE is printed below a failure's count
    if ((failures > 0)); then
        echo "$failures check(s) failed"
        [[ -z ${1:-} ]] || echo "$1"
        exit 1
    fi
    exit 0
}
