#!/usr/bin/env bash
# Tests the check of ./dev's package lists (check_packages.sh) on a dpkg database of its own, made
# from this machine's, as an up-to-date Debian 12 has it: apt recorded with the priority of its
# update's .deb, important, where the archive says required. Every Debian system has apt, so a
# file of it needs nothing of ./dev. A package that neither ./dev's lists bring nor every system
# has, here one that the database alone knows, must fail the check with its name.
#
#   tests/dev/test_check_packages.sh DEV
set -euo pipefail
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

dev=$1
check_packages=$(dirname "$(readlink -f "$0")")/check_packages.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The database: dpkg's own, but for the status, with links to its lists of files (and a list of
# the fixture's package).
real=${DPKG_ADMINDIR:-/var/lib/dpkg}
admin=$work/dpkg
mkdir -p "$admin/updates"
cp -rs "$real/info" "$admin/info"
for entry in "$real"/*; do
    case ${entry##*/} in
        status | info | updates | lock | lock-frontend) ;;
        *) ln -s "$entry" "$admin/${entry##*/}" ;;
    esac
done
awk -v RS= -v ORS='\n\n' '/^Package: apt\n/ { sub(/\nPriority: [^\n]*/, "\nPriority: important") } 1' \
    "$real/status" >"$admin/status"
cat >>"$admin/status" <<'EOF'
Package: zahlix-fixture-tool
Status: install ok installed
Priority: optional
Section: utils
Installed-Size: 1
Maintainer: Zahlix <zahlix@zahlix.de>
Architecture: all
Version: 1.0
Description: a tool that no list of ./dev brings, for the test of its check

EOF
echo /usr/bin/zahlix-fixture-tool >"$admin/info/zahlix-fixture-tool.list"
export DPKG_ADMINDIR=$admin
check "the fixture's dpkg records apt as important" "$(dpkg-query -W -f='${Priority}' apt)" important

printf '%s\t%s\n' /usr/bin/apt-get "the check itself" /usr/bin/dpkg-query "the check itself" \
    >"$work/needed-of-every-system"
expect "a file of apt, recorded as important, is on every fresh machine" \
    "$check_packages" "$dev" "$work/needed-of-every-system"

# Debian 12's dpkg records the files of packages made before /usr was merged under their old
# path: bash's /usr/bin/bash is /bin/bash to dpkg.
printf '%s\t%s\n' /usr/bin/bash "the shell" >"$work/needed-before-the-merge"
expect "a file that dpkg knows by its path before /usr was merged (/usr/bin/bash, as /bin/bash)" \
    "$check_packages" "$dev" "$work/needed-before-the-merge"

printf '%s\t%s\n' /usr/bin/zahlix-fixture-tool "a test" >"$work/needed-of-no-list"
output=$("$check_packages" "$dev" "$work/needed-of-no-list" 2>&1) && status=0 || status=$?
expect "a file of a package that no list brings fails the check, with its name" \
    grep -q '^FAIL: zahlix-fixture-tool (/usr/bin/zahlix-fixture-tool, for a test) comes from zahlix-fixture-tool,' \
    <<<"$output"
check "that check's exit code" "$status" 1 "$output"
summary
