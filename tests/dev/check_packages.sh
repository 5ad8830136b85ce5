#!/usr/bin/env bash
# Checks that `./dev test` installs, on a fresh Debian 12 machine, every file that this build's
# configuration found for its tests and its build (NEEDED: "FILE<tab>WHAT" lines, written by the
# configuration as needed-files.txt). Debian's own data decides: dpkg names the package that
# holds each file, and apt's resolver, run on an empty package database, names every package that
# installing ./dev's list brings along, as on a fresh machine (what is only recommended left out,
# as ./dev leaves it out). A fresh machine also has the packages that every Debian system has:
# those that Debian's archive marks Essential or gives the priority required. The archive's word
# is taken, through apt, not what dpkg recorded on this machine: an update of a package records
# the priority that its .deb carries, which may differ (apt 2.6.2's says important).
#
#   tests/dev/check_packages.sh DEV NEEDED
set -euo pipefail
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

dev=$1
needed=$2

mapfile -t listed < <("$dev" packages test)
((${#listed[@]} > 0)) || give_up "'$dev packages test' named no package"
resolved=$(apt-get --simulate --no-install-recommends -o Dir::State::status=/dev/null \
    -o Debug::NoLocking=true install "${listed[@]}" 2>&1) ||
    give_up "apt-get could not resolve ./dev's packages (their lists may be missing: apt-get update); it said:" \
        "$resolved"
declare -A installed=()
while read -r word package _; do
    [[ $word == Inst ]] && installed[$package]=1
done <<<"$resolved"

# on_every_system PACKAGE...: prints those of the packages that Debian's archive marks Essential
# or gives the priority required, from apt's lists alone (the empty status leaves dpkg's records
# out).
on_every_system() {
    apt-cache show --no-all-versions -o Dir::State::status=/dev/null "$@" |
        awk -F': ' '/^Package: /{package=$2} /^(Essential: yes|Priority: required)$/{print package}' |
        sort -u
}

# package_of FILE: the package that holds FILE, as dpkg knows it: under the path found, where a
# link leads, or the path before /usr was merged (/bin for /usr/bin ...).
package_of() {
    local path candidates=("$1" "$(readlink -f "$1")")
    for path in "${candidates[@]}"; do
        [[ $path == /usr/* ]] && candidates+=("${path#/usr}")
    done
    for path in "${candidates[@]}"; do
        # "libfoo:amd64, libbar: /path": the first package, without its architecture
        dpkg-query -S "$path" 2>/dev/null | grep -v '^diversion by' | head -n 1 |
            sed 's|: /.*||; s/,.*//; s/:.*//' | grep . && return
    done
    return 1
}

# The package of each file; the packages that ./dev's list does not bring are looked up in the
# archive at once.
declare -A seen=() what_of=() package_of_file=() others=()
files=()
while IFS=$'\t' read -r file what; do
    [[ -n $file && -z ${seen[$file]:-} ]] || continue
    seen[$file]=1
    what_of[$file]=$what
    files+=("$file")
    if package=$(package_of "$file"); then
        package_of_file[$file]=$package
        [[ -n ${installed[$package]:-} ]] || others[$package]=1
    fi
done <"$needed"
if ((${#others[@]} > 0)); then
    while read -r package; do
        installed[$package]=1
    done < <(on_every_system "${!others[@]}")
fi

# Only a file that is not installed says so, on a FAIL line of its own.
for file in "${files[@]}"; do
    what=${what_of[$file]}
    package=${package_of_file[$file]:-}
    if [[ -z $package ]]; then
        fail "${file##*/} ($file, for $what) belongs to no Debian package"
    elif [[ -z ${installed[$package]:-} ]]; then
        fail "${file##*/} ($file, for $what) comes from $package, which ./dev test installs neither itself nor through what it installs, and which is not on every Debian system"
    fi
done

((failures > 0)) ||
    pass "./dev test installs all ${#seen[@]} files that the configuration found for the tests, from ${#listed[@]} packages and what they depend on"
summary "of the ${#seen[@]} files that the tests need, these are not installed by ./dev test: add their packages to its lists"
