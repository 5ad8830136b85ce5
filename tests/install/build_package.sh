#!/usr/bin/env bash
# Builds the Debian packages of a source tree as a Debian developer does, with dpkg-buildpackage,
# in a folder of its own: the source package, the programs' package and their debug symbols, all
# listed in FOLDER/zahlix_*.changes. The tests are not built (nocheck): the suite runs them
# itself. A COMMAND given runs dpkg-buildpackage, as in "faketime -f +2d".
#
#   tests/install/build_package.sh SOURCE_DIR FOLDER [COMMAND...]
#
# It builds in a git clone of the tree, as a user does who follows the README, with the tree's
# edits laid over it, and with what a user's tree also holds after some work: the presets' build
# folders, a package build for another architecture, an editor's caches. None of that, nor the
# clone's .git, belongs in the source package. FOLDER/source-files.txt lists the files of the
# tree that went into the build, for the check of what the source package holds.
set -euo pipefail
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

source=$(readlink -f "$1")
folder=$2
shift 2
rm -rf "$folder"
mkdir -p "$folder"
tree=$folder/zahlix

# The tree as it is, edits included: every file that git has or would take, not what it ignores
# (the build folders); without git, all but the build folders.
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git clone --quiet --no-hardlinks "$source" "$tree"
    git -C "$tree" ls-files -z | (cd "$tree" && xargs -0 rm -f)
    git -C "$source" ls-files -z --cached --others --exclude-standard --deduplicate |
        (cd "$source" && while IFS= read -r -d '' file; do
            [[ -e $file || -L $file ]] && printf '%s\0' "$file" # not one deleted and uncommitted
        done) >"$folder/source-files"
    tar -C "$source" --null --files-from="$folder/source-files" -c | tar -C "$tree" -x
    tr '\0' '\n' <"$folder/source-files" | LC_ALL=C sort >"$folder/source-files.txt"
    rm "$folder/source-files"
else
    mkdir "$tree"
    tar -C "$source" --exclude=./build --exclude=./.git -c . | tar -C "$tree" -x
    (cd "$tree" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort) >"$folder/source-files.txt"
fi
mkdir -p "$tree/build/test" "$tree/obj-i686-linux-gnu" "$tree/.cache/clangd"
touch "$tree/build/test/CMakeCache.txt" "$tree/obj-i686-linux-gnu/Makefile" "$tree/.cache/clangd/index"
ln -sf build/test/compile_commands.json "$tree/compile_commands.json"

jobs=${JOBS:-$(nproc)}
if ! (cd "$tree" &&
    env DEB_BUILD_OPTIONS="nocheck parallel=$jobs" DEB_BUILD_PROFILES=nocheck \
        "$@" dpkg-buildpackage -us -uc) >"$folder/dpkg-buildpackage.log" 2>&1; then
    give_up "dpkg-buildpackage -us -uc in $tree; the end of its output (the whole: $folder/dpkg-buildpackage.log):" \
        "$(tail -n 60 "$folder/dpkg-buildpackage.log")"
fi
pass "dpkg-buildpackage built $(cd "$folder" && echo *.dsc *.deb)"
