#!/usr/bin/env bash
# Builds the Debian packages of a source tree as a Debian developer does, with dpkg-buildpackage:
# the source package, the programs' package and their debug symbols, all listed in
# FOLDER/zahlix_*.changes. The package's tests are built and run as it builds, as in Debian's own
# builds; with --nocheck they are not (DEB_BUILD_OPTIONS=nocheck, and the build profile nocheck).
# A COMMAND given runs dpkg-buildpackage, as in "faketime -f +2d".
#
#   tests/install/build_package.sh [--nocheck] SOURCE_DIR FOLDER [COMMAND...]
#
# It builds in a git clone of the tree in a private temporary folder, as a user does who follows
# the README, with the tree's edits laid over it, and with what a user's tree also holds after
# some work: the presets' build folders, a package build for another architecture, an editor's
# caches. None of that, nor the clone's .git, belongs in the source package. What the build makes
# goes into FOLDER, with FOLDER/source-files.txt, the files of the tree that went into the build,
# for the check of what the source package holds. SOURCE_DIR and FOLDER may be anywhere, their
# names with blanks and any letters.
set -euo pipefail
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

options=()
profiles=
if [[ ${1:-} == --nocheck ]]; then
    options=(nocheck)
    profiles=nocheck
    shift
fi
source=$(readlink -f "$1")
folder=$2
shift 2
rm -rf "$folder"
mkdir -p "$folder"
# dpkg-buildpackage builds in a private temporary folder, whatever folder the tree and FOLDER are
# in: dpkg-buildflags leaves out the flag that keeps the build's path out of the binaries when
# that path holds a blank, and the package would then differ with the folder it was built in.
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
[[ $build != *[[:space:]]* ]] ||
    give_up "the temporary folder '$build' has a blank in its path, which dpkg-buildflags does not take: set TMPDIR to another"
tree=$build/zahlix

# The tree as it is, edits included.
"$(dirname "$0")/../support/copy-tree" "$source" "$tree" "$folder/source-files.txt"
mkdir -p "$tree/build/test" "$tree/obj-i686-linux-gnu" "$tree/.cache/clangd"
touch "$tree/build/test/CMakeCache.txt" "$tree/obj-i686-linux-gnu/Makefile" "$tree/.cache/clangd/index"
ln -sf build/test/compile_commands.json "$tree/compile_commands.json"

jobs=${JOBS:-$(nproc)}
if ! (cd "$tree" &&
    env DEB_BUILD_OPTIONS="${options[*]} parallel=$jobs" DEB_BUILD_PROFILES="$profiles" \
        "$@" dpkg-buildpackage -us -uc) >"$folder/dpkg-buildpackage.log" 2>&1; then
    give_up "dpkg-buildpackage -us -uc in $tree; the end of its output (the whole: $folder/dpkg-buildpackage.log):" \
        "$(tail -n 60 "$folder/dpkg-buildpackage.log")"
fi
# What dpkg-buildpackage leaves beside the tree: the source package, the binary packages, the
# .buildinfo and the .changes that lists them all.
find "$build" -maxdepth 1 -type f -exec mv -t "$folder" {} +
pass "dpkg-buildpackage built $(cd "$folder" && echo *.dsc *.deb)"
