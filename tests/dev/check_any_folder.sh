#!/usr/bin/env bash
# Runs the tests that depend on the folder the tree is in once more, from a copy of the tree in a
# deep folder whose names have blanks, letters beyond ASCII, parentheses, brackets, an apostrophe,
# "&", "$" and a leading "-", as a user's folders may (a browser saves a second download as
# "zahlix (1).zip"): the package tests (dpkg-buildflags drops a flag for a path with a blank,
# lintian misreads a path with an umlaut) and, under the sanitizers, a window's widget test and
# its program end to end (the sanitizers' options split at blanks, and fontconfig leaks under a
# deep test home).
#
#   tests/dev/check_any_folder.sh SOURCE_DIR
set -euo pipefail
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

source=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree="$work/Projekte/-Rechner für Zahlen (alt) [2] & Annas 'Kopie' \$HOME/zahlix-quellen/zahlix"
jobs=${JOBS:-$(nproc)}
"$(dirname "$0")/../support/copy-tree" "$source" "$tree" "$work/files.txt"
cd "$tree"
echo "the tree in '$tree'"

# step DESCRIPTION COMMAND...: runs one step in the tree; a failure shows the end of its output,
# and ends the test, as every later step needs this one.
step() {
    local description=$1
    shift
    if "$@" >"$work/step.log" 2>&1; then
        pass "$description"
    else
        give_up "$description; the end of what '$*' printed:" "$(tail -n 80 "$work/step.log")"
    fi
}

step "the test preset configures" cmake --preset test
step "the package tests pass" ctest --preset test --label-regex '^package$'
step "the sanitize preset configures" cmake --preset sanitize
step "Zahlix2 and its widget test build under the sanitizers" \
    cmake --build --preset sanitize --parallel "$jobs" --target Zahlix2 tst_zahlix2
step "Zahlix2's widget test and Zahlix2 end to end pass under the sanitizers" \
    ctest --preset sanitize --tests-regex '^(tst_zahlix2|e2e_zahlix2)$'
summary
