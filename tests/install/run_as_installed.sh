#!/usr/bin/env bash
# Runs the package's as-installed tests (debian/tests/control) as autopkgtest runs them, but against
# the package extracted into ROOT instead of installed, so that nothing is installed on the
# machine: from a copy of the source tree, each test with an empty folder of its own
# (AUTOPKGTEST_TMP) and ROOT's programs first on PATH. A test fails by its exit code, and by any
# output on stderr unless it allows that (Restrictions: allow-stderr). The tests' Depends are not
# installed: the suite runs this only where its end-to-end tools are (tests/CMakeLists.txt).
#
#   tests/install/run_as_installed.sh ROOT SOURCE_DIR
set -euo pipefail
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

root=$(readlink -f "$1")
source=$(readlink -f "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
control=$source/debian/tests/control
[[ -f $control ]] || give_up "no $control"

"$(dirname "$0")/../support/copy-tree" "$source" "$work/source" "$work/source-files.txt"

# The tests of each paragraph of the control file, with its restrictions: "NAME... | RESTRICTION...".
# A field goes on over the lines that start with a blank; comments are left out.
paragraphs=$(awk '
    /^#/ { next }
    /^[[:space:]]*$/ { if (tests != "") print tests " |" restrictions; tests = ""; restrictions = ""; field = ""; next }
    /^[^[:space:]]/ { field = tolower($0); sub(/:.*/, "", field); sub(/^[^:]*:/, "") }
    field == "tests" { tests = tests " " $0 }
    field == "restrictions" { restrictions = restrictions " " $0 }
    field == "test-command" { print "test-command |"; exit }
    END { if (tests != "") print tests " |" restrictions }
' "$control" | tr ',' ' ')
[[ -n $paragraphs ]] || give_up "$control names no tests"
[[ $paragraphs != test-command* ]] || give_up "$control has a Test-Command, which this runner does not take"

while IFS='|' read -r names restrictions; do
    for name in $names; do
        [[ -x $work/source/debian/tests/$name ]] || { fail "debian/tests/$name is no executable file"; continue; }
        mkdir "$work/$name"
        code=0
        (cd "$work/source" && AUTOPKGTEST_TMP=$work/$name PATH=$root/usr/bin:$PATH \
            "debian/tests/$name") 2>"$work/$name.stderr" || code=$?
        if ((code != 0)); then
            fail "debian/tests/$name ended with $code; on stderr:" "$(tail -n 40 "$work/$name.stderr")"
        elif [[ -s $work/$name.stderr && " $restrictions " != *" allow-stderr "* ]]; then
            fail "debian/tests/$name wrote on stderr, which it does not allow:" "$(head -n 20 "$work/$name.stderr")"
        else
            pass "debian/tests/$name passes against the package in $root"
        fi
    done
done <<<"$paragraphs"
summary
