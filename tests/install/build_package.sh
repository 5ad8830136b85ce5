#!/usr/bin/env bash
# Builds the Debian packages of a source tree as a Debian developer does, with dpkg-buildpackage,
# from a copy of the tree in a folder of its own: the source package, the programs' package and
# their debug symbols, all listed in FOLDER/zahlix_*.changes. The tests are not built (nocheck):
# the suite runs them itself. A COMMAND given runs dpkg-buildpackage, as in "faketime -f +2d".
#
#   tests/install/build_package.sh SOURCE_DIR FOLDER [COMMAND...]
set -euo pipefail

source=$(readlink -f "$1")
folder=$2
shift 2
rm -rf "$folder"
mkdir -p "$folder/zahlix"

# The tree as it is, edits included: every file that git has or would take, not what it ignores
# (the build folders); without git, all but the build folders.
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$source" ls-files -z --cached --others --exclude-standard --deduplicate |
        (cd "$source" && while IFS= read -r -d '' file; do
            [[ -e $file || -L $file ]] && printf '%s\0' "$file" # not one deleted and uncommitted
        done) |
        tar -C "$source" --null --files-from=- -c | tar -C "$folder/zahlix" -x
else
    tar -C "$source" --exclude=./build --exclude=./.git -c . | tar -C "$folder/zahlix" -x
fi

jobs=${JOBS:-$(nproc)}
if ! (cd "$folder/zahlix" &&
    env DEB_BUILD_OPTIONS="nocheck parallel=$jobs" DEB_BUILD_PROFILES=nocheck \
        "$@" dpkg-buildpackage -us -uc) >"$folder/dpkg-buildpackage.log" 2>&1; then
    tail -n 60 "$folder/dpkg-buildpackage.log"
    echo "FAIL: dpkg-buildpackage -us -uc in $folder/zahlix (its whole output: $folder/dpkg-buildpackage.log)"
    exit 1
fi
echo "PASS: dpkg-buildpackage built $(cd "$folder" && echo *.dsc *.deb)"
