#!/usr/bin/env bash
# Builds the Debian packages of SOURCE_DIR a second time, in another clone in a folder of another
# name, with the clock two days and some hours on (faketime), and without the package's tests
# (nocheck), which the first build (build_package.sh, into FOLDER) built and ran, and so without
# the fonts that only the tests need: with no font at all. Then checks that the source package and
# every binary package have the same bytes both times: what goes into them comes from the source
# alone, not from the build's fonts or tools, and the dates from debian/changelog
# (SOURCE_DATE_EPOCH). Debian's build profiles ask that nocheck change no binary package.
#
#   tests/install/check_reproducible.sh FOLDER SOURCE_DIR
set -euo pipefail
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

folder=$(readlink -f "$1")
source=$(readlink -f "$2")
tests=$(dirname "$(readlink -f "$0")")/..
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

first=("$folder"/*.deb "$folder"/*.dsc "$folder"/*.tar.xz)
[[ -f ${first[0]} ]] || give_up "no packages in $folder to compare with"
"$tests/install/build_package.sh" --nocheck "$source" "$work/elsewhere" \
    "$tests/support/with-package-fonts" "" faketime -f +2d

# The second build ran on the moved clock, as its .buildinfo's Build-Date tells: a day and more
# after the first.
build_date() { date -d "$(sed -n 's/^Build-Date: //p' "$1"/*.buildinfo)" +%s; } # build_date FOLDER
later_s=$(($(build_date "$work/elsewhere") - $(build_date "$folder")))
if ((later_s > 86400)); then
    pass "the second build's clock was $((later_s / 3600)) hours on"
else
    fail "the second build's clock was not moved on: its Build-Date is $later_s s after the first's"
fi

# The files that differ between the two unpacked builds of NAME, each with the first of its
# texts (strings of 8 characters or more) that differ: a build path, a date, a build ID.
files_that_differ() { # files_that_differ NAME
    local name=$1 file
    diff -rq --no-dereference "$work/first/$name" "$work/second/$name" | sed "s|$work/||g" || true
    while IFS= read -r -d '' file; do
        [[ -f $work/second/$name/$file ]] && ! cmp -s "$work/first/$name/$file" "$work/second/$name/$file" ||
            continue
        echo "in $file:"
        diff <(strings -n 8 "$work/first/$name/$file") <(strings -n 8 "$work/second/$name/$file") |
            grep '^[<>]' | head -n 6 || true
    done < <(cd "$work/first/$name" && find . -type f -printf '%P\0')
}

# What differs between the two builds of the package file NAME: the lists of their contents and
# the files that differ, for an archive.
differences() { # differences NAME FIRST SECOND
    local name=$1 built=$2 second=$3
    case $name in
        *.deb)
            diff <(dpkg-deb --contents "$built" 2>&1) <(dpkg-deb --contents "$second" 2>&1) || true
            mkdir -p "$work/first" "$work/second" && dpkg-deb --extract "$built" "$work/first/$name" &&
                dpkg-deb --extract "$second" "$work/second/$name" && files_that_differ "$name"
            ;;
        *.tar.*)
            diff <(tar -tvf "$built" 2>&1) <(tar -tvf "$second" 2>&1) || true
            mkdir -p "$work/first/$name" "$work/second/$name" && tar -C "$work/first/$name" -xf "$built" &&
                tar -C "$work/second/$name" -xf "$second" && files_that_differ "$name"
            ;;
        *) diff "$built" "$second" || true ;;
    esac
}

for built in "${first[@]}"; do
    name=${built##*/}
    second=$work/elsewhere/$name
    sha256sum "$built" "$second" 2>&1 | sed "s|$folder/||; s|$work/||"
    if cmp -s "$built" "$second"; then
        pass "$name is the same from both builds"
    else
        fail "$name differs between the builds; what differs:" "$(differences "$name" "$built" "$second")"
    fi
done
summary
