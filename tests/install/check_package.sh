#!/usr/bin/env bash
# Builds the Debian package of a build with CPack, checks its files and its dependencies, has
# lintian check it as Debian's archive would (any error or warning fails, and so does any tag of
# missing hardening), then extracts it and runs the packaged Zahlix2 end to end, ending it with
# the window manager.
#
#   tests/install/check_package.sh BUILD_DIR
set -euo pipefail

build=$(readlink -f "$1")
tests=$(dirname "$(readlink -f "$0")")/..
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >cpack.log 2>&1) \
    || { cat "$work/cpack.log"; echo "FAIL: cpack -G DEB"; exit 1; }
package=$(ls "$work"/zahlix_*.deb)
echo "PASS: built ${package##*/}"

failures=0
# A check that fails prints what its command printed.
expect() { # expect DESCRIPTION COMMAND...
    local output
    if output=$("${@:2}" 2>&1); then
        echo "PASS: $1"
    else
        echo "FAIL: $1; it printed:"
        printf '%s\n' "$output" | sed 's/^/    /'
        failures=$((failures + 1))
    fi
}

files=$(dpkg-deb --contents "$package" | awk '{print $6}')
for file in ./usr/bin/Zahlix2 ./usr/bin/Zahlix1 \
    ./usr/share/applications/de.zahlix.zahlix2.desktop ./usr/share/applications/de.zahlix.zahlix1.desktop \
    ./usr/share/metainfo/de.zahlix.zahlix2.metainfo.xml ./usr/share/metainfo/de.zahlix.zahlix1.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/de.zahlix.zahlix2.svg \
    ./usr/share/icons/hicolor/48x48/apps/de.zahlix.zahlix1.png \
    ./usr/share/doc/zahlix/copyright ./usr/share/doc/zahlix/changelog.gz \
    ./usr/share/man/man1/Zahlix2.1.gz ./usr/share/man/man1/Zahlix1.1.gz \
    ./usr/share/man/de/man1/Zahlix2.1.gz ./usr/share/man/de/man1/Zahlix1.1.gz; do
    expect "package holds $file" grep -qxF "$file" <<<"$files"
done
expect "package holds nothing of the tests" bash -c "! grep -q tst_ <<<\"\$1\"" _ "$files"

depends=$(dpkg-deb --field "$package" Depends)
echo "Depends: $depends"
for dependency in libqt6widgets6 libqt6gui6 libqt6core6 'libstdc\+\+6' libc6 fonts-liberation qt6-qpa-plugins; do
    expect "depends on ${dependency//\\/}" grep -qE "(^|, )$dependency( |,|$)" <<<"$depends"
done

recommends=$(dpkg-deb --field "$package" Recommends)
echo "Recommends: $recommends"
expect "recommends qt6-translations-l10n" grep -qxF qt6-translations-l10n <<<"$recommends"

# lintian as root says so on stderr; its tags go to stdout.
lintian --pedantic --display-info --display-experimental --color never --fail-on none "$package" >"$work/lintian.log" 2>/dev/null
sed 's/^/lintian: /' "$work/lintian.log"
expect "lintian finds no error or warning" bash -c '! grep -qE "^[EW]: " "$1"' _ "$work/lintian.log"
# The sanitizers' build is not hardened (ZAHLIX_HARDENING): there lintian's hardening tags stand.
if grep -qx 'ZAHLIX_HARDENING:BOOL=ON' "$build/CMakeCache.txt"; then
    expect "lintian finds the hardening complete" bash -c '! grep -q " hardening-" "$1"' _ "$work/lintian.log"
fi

dpkg-deb --extract "$package" "$work/root"
expect "the packaged Zahlix2 runs and ends with 0" "$tests/support/with-xvfb" \
    "$tests/e2e/calculator_e2e.sh" "$work/root/usr/bin/Zahlix2" "$tests/e2e/zahlix2.conf"

((failures == 0)) || { echo "$failures check(s) failed"; exit 1; }
