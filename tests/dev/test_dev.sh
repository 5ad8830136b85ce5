#!/usr/bin/env bash
# Tests ./dev test itself: its stages, their results in the summary and its exit code, and what it
# does where it cannot install. ./dev runs from a copy of it in a folder of the test's own, with
# stand-ins for the tools it calls first on PATH (cmake, ctest, dpkg-query, apt-get, sudo), each
# of which notes its call in a log; a stage's build or tests fail where the case says so.
#
#   tests/dev/test_dev.sh DEV
set -euo pipefail
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

dev=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/tree" "$work/bin"
cp "$dev" "$work/tree/dev"

# stand_in NAME BODY: a stand-in for the tool NAME that notes "NAME ARGUMENTS" in the log, then
# runs BODY (a shell script, with the arguments as "$@").
stand_in() {
    printf '#!/bin/sh\necho "%s $*" >>"$ZAHLIX_DEV_LOG"\n%s\n' "$1" "$2" >"$work/bin/$1"
    chmod 755 "$work/bin/$1"
}
# A preset named in FAIL_BUILD fails to build; one named in FAIL_TESTS fails its tests.
stand_in cmake 'case $1 in --build) preset=$3 ;; *) preset=$2 ;; esac
case " $FAIL_BUILD " in *" $preset "*) [ "$1" = --build ] && exit 1 ;; esac
exit 0'
stand_in ctest 'case " $FAIL_TESTS " in *" $2 "*) exit 8 ;; esac
exit 0'
# Every package installed, or none (MISSING=1).
stand_in dpkg-query '[ -n "$MISSING" ] || echo "install ok installed"'
stand_in apt-get 'exit 0'
# A sudo that needs a password: it will not act without one.
stand_in sudo 'echo "sudo: a password is required" >&2
exit 1'

# run_dev CASE ENVIRONMENT...: runs ./dev test from the copy, detached from any terminal, with the
# stand-ins; its output goes to $work/CASE.out, the tools' calls to $work/CASE.log, and its exit
# code is printed.
run_dev() {
    local case=$1 status=0
    shift
    : >"$work/$case.log"
    chmod 666 "$work/$case.log"
    env PATH="$work/bin:/usr/bin:/bin" ZAHLIX_DEV_LOG="$work/$case.log" FAIL_BUILD= FAIL_TESTS= MISSING= JOBS=2 \
        "$@" setsid -w "$work/tree/dev" test </dev/null >"$work/$case.out" 2>&1 || status=$?
    echo "$status"
}
summary_of() { sed -n '/^\.\/dev test, each stage:$/,$p' "$work/$1.out" | tail -n +2 | sed 's/  */ /g; s/^ //'; }

# Each case as name|environment|exit code|summary (the stages' lines, joined by ";").
cases=(
    "all pass||0|test passed;sanitize passed;fuzz passed"
    "a stage's tests fail|FAIL_TESTS=sanitize|1|test passed;sanitize tests failed;fuzz passed"
    "a stage fails to build|FAIL_BUILD=test|1|test failed to build;sanitize passed;fuzz passed"
    "two stages fail|FAIL_TESTS=test FAIL_BUILD=fuzz|1|test tests failed;sanitize passed;fuzz failed to build"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name environment code stages <<<"$entry"
    # shellcheck disable=SC2086 # the environment's words are separate assignments
    status=$(run_dev case $environment)
    check "$name: the exit code" "$status" "$code" "$(tail -n 20 "$work/case.out")"
    check "$name: the summary" "$(summary_of case | paste -sd ';')" "$stages"
    check "$name: every stage ran its tests" "$(grep -c '^ctest --preset' "$work/case.log" || true)" \
        "$(grep -o 'passed\|tests failed' <<<"${stages//;/$'\n'}" | wc -l)"
done

# Packages missing, as an ordinary user whose sudo needs a password, with no terminal: one line
# says what to do, nothing is retried or installed, and the summary says that no stage ran.
user=()
if ((EUID == 0)); then
    user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
status=$(run_dev sudo MISSING=1 "${user[@]}")
check "sudo without a terminal: the exit code" "$status" 1 "$(cat "$work/sudo.out")"
said=$(grep -c '' <(sed '/^$/,$d' "$work/sudo.out"))
check "sudo without a terminal: one line before the summary" "$said" 1 "$(cat "$work/sudo.out")"
check "sudo without a terminal: the line says what to do" \
    "$(grep -cF 'run ./dev test from a terminal, or first sudo apt-get install --no-install-recommends $(./dev packages test)' \
        "$work/sudo.out")" 1 "$(cat "$work/sudo.out")"
check "sudo without a terminal: apt-get is not run, sudo asked once" \
    "$(grep -E '^(apt-get|sudo)' "$work/sudo.log" | paste -sd ';')" "sudo -n -v"
check "sudo without a terminal: the summary" "$(summary_of sudo | paste -sd ';')" \
    "test not run: the packages it needs are missing;sanitize not run: the packages it needs are missing;fuzz not run: the packages it needs are missing"
summary
