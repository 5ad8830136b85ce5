#!/usr/bin/env bash
# Checks that the screenshots in docs/ are what scripts/screenshot makes of a build's programs,
# pixel for pixel, so that they cannot fall behind a change of the windows. New pictures that
# differ are left in BUILD_DIR/screenshots, to be looked at (and copied to docs/ when right).
#
#   tests/e2e/check_screenshots.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$(readlink -f "$1")
source=$(readlink -f "$2")
rm -rf "$build/screenshots"
"$source/scripts/screenshot" "$build" "$build/screenshots"

failures=0
for program in Zahlix2 Zahlix1; do
    if difference=$("$build/tests/screen_picture" compare "$source/docs/$program.png" "$build/screenshots/$program.png"); then
        echo "PASS: docs/$program.png is what scripts/screenshot makes"
    else
        echo "FAIL: docs/$program.png is not what scripts/screenshot makes ($build/screenshots/$program.png): $difference"
        failures=$((failures + 1))
    fi
done
((failures == 0)) || { echo "run scripts/screenshot to make the pictures in docs/ anew"; exit 1; }
