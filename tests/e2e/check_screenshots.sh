#!/usr/bin/env bash
# Checks that the screenshots in docs/ are what scripts/screenshot makes of a build's programs,
# pixel for pixel, so that they cannot fall behind a change of the windows. New pictures that
# differ are left in BUILD_DIR/screenshots, to be looked at (and copied to docs/ when right).
#
#   tests/e2e/check_screenshots.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

build=$(readlink -f "$1")
source=$(readlink -f "$2")
rm -rf "$build/screenshots"
"$source/scripts/screenshot" "$build" "$build/screenshots"

for picture in Zahlix2 Zahlix1 Zahlix2-HighContrastInverse Zahlix1-HighContrastInverse; do
    expect "docs/$picture.png is what scripts/screenshot makes ($build/screenshots/$picture.png)" \
        "$build/tests/screen_picture" compare "$source/docs/$picture.png" "$build/screenshots/$picture.png"
done
summary "run scripts/screenshot to make the pictures in docs/ anew"
