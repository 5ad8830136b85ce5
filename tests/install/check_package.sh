#!/usr/bin/env bash
# Checks the Debian packages that build_package.sh built into FOLDER from SOURCE_DIR: the files of
# the programs' package and their dependencies, the binaries stripped with their debug symbols in
# the -dbgsym package, the copyright and changelog as the source has them; has lintian check the
# source and binary packages as Debian's archive would (any error or warning fails, and so does
# any tag of missing hardening); then extracts the package and runs its as-installed tests
# (debian/tests) against it, both programs end to end.
#
#   tests/install/check_package.sh FOLDER SOURCE_DIR
set -euo pipefail
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

folder=$(readlink -f "$1")
source=$(readlink -f "$2")
tests=$(dirname "$(readlink -f "$0")")/..
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

version=$(dpkg-parsechangelog --file "$source/debian/changelog" --show-field Version)
arch=$(dpkg --print-architecture)
changes=$folder/zahlix_${version}_$arch.changes
package=$folder/zahlix_${version}_$arch.deb
symbols=$folder/zahlix-dbgsym_${version}_$arch.deb
for file in "$changes" "$package" "$symbols" "$folder/zahlix_$version.dsc"; do
    [[ -f $file ]] || give_up "no ${file##*/}; the folder holds:" "$(ls -l "$folder")"
done
echo "package ${package##*/} of ${changes##*/}"

# A source package of the format that has no revision, whose version is the changelog's.
check "the source package is 3.0 (native), version $version" \
    "$(grep -E '^(Format|Version):' "$folder/zahlix_$version.dsc" | xargs)" "Format: 3.0 (native) Version: $version"

# The source package holds the files of the tree that was built (source-files.txt) and nothing
# else: not the clone's .git, the build folders or the editors' caches beside them. dpkg-source
# leaves out the files of version control of its own accord (.gitignore), by the patterns that
# dpkg names as its default.
source_files() { # source_files TARBALL: its files and links, without the top folder
    tar -tf "$1" | grep -v '/$' | sed 's|^[^/]*/||' | LC_ALL=C sort
}
built_files() { # the files of source-files.txt that none of dpkg-source's default patterns takes
    local patterns pattern file part parts matched
    mapfile -t patterns < <(perl -MDpkg::Source::Package -e \
        'print "$_\n" for Dpkg::Source::Package::get_default_tar_ignore_pattern()')
    while IFS= read -r file; do
        IFS=/ read -r -a parts <<<"$file"
        matched=
        for pattern in "${patterns[@]}"; do
            # shellcheck disable=SC2053 # the pattern is a pattern
            [[ $file == $pattern ]] && matched=1
            for part in "${parts[@]}"; do [[ $part == $pattern ]] && matched=1; done
        done
        [[ -n $matched ]] || printf '%s\n' "$file"
    done <"$folder/source-files.txt"
}
expect "the source package holds the files of the tree alone (< only in the tree, > only in the source package)" \
    diff <(built_files) <(source_files "$folder/zahlix_$version.tar.xz")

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
check "package holds nothing of the tests" "$(grep tst_ <<<"$files" || true)" ""

depends=$(dpkg-deb --field "$package" Depends)
echo "Depends: $depends"
for dependency in libqt6widgets6 libqt6gui6 libqt6core6 'libstdc\+\+6' libc6 fonts-liberation fonts-dejavu-core qt6-qpa-plugins; do
    expect "depends on ${dependency//\\/}" grep -qE "(^|, )$dependency( |,|$)" <<<"$depends"
done
recommends=$(dpkg-deb --field "$package" Recommends)
echo "Recommends: $recommends"
check "recommends qt6-translations-l10n" "$recommends" qt6-translations-l10n

dpkg-deb --extract "$package" "$work/root"
dpkg-deb --extract "$symbols" "$work/symbols"
# The copyright and the changelog are the source's own.
expect "the package's copyright is debian/copyright" \
    cmp "$source/debian/copyright" "$work/root/usr/share/doc/zahlix/copyright"
expect "the package's changelog is debian/changelog" \
    cmp "$source/debian/changelog" <(gzip -dc "$work/root/usr/share/doc/zahlix/changelog.gz")
# Stripped: no symbol table, no debug information, no compiler notes (.comment); the debug
# information is in the -dbgsym package under the binary's build ID, where debuggers look.
for program in Zahlix2 Zahlix1; do
    binary=$work/root/usr/bin/$program
    expect "$program is stripped" bash -c \
        '! readelf --section-headers --wide "$1" | grep -E "\.(symtab|debug_[a-z]+|comment) "' _ "$binary"
    id=$(readelf --notes "$binary" | awk '/Build ID:/ {print $3}')
    expect "$program's debug information is in ${symbols##*/} (build ID '$id')" \
        readelf --section-headers "$work/symbols/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
done

# lintian checks a copy of the packages in the private temporary folder: lintian 2.116 reads a
# path with letters beyond ASCII wrongly, and then finds none of the files that the .changes
# lists. Its tags go to stdout; on stderr it says what it could not do (and, as root, that it
# runs as root).
mkdir "$work/packages"
cp "$folder"/*.{changes,dsc,tar.xz,deb,buildinfo} "$work/packages/"
if ! lintian --pedantic --display-info --display-experimental --color never --fail-on none \
    "$work/packages/${changes##*/}" >"$work/lintian.log" 2>"$work/lintian.err"; then
    give_up "lintian could not check the packages; it said:" "$(cat "$work/lintian.err" "$work/lintian.log")"
fi
sed 's/^/lintian: /' "$work/lintian.log"
[[ -s $work/lintian.log ]] || echo "lintian: (no tags)"
expect "lintian finds no error or warning in the source and binary packages" \
    bash -c '! grep -E "^[EW]: " "$1"' _ "$work/lintian.log"
expect "lintian finds the hardening complete" bash -c '! grep " hardening-" "$1"' _ "$work/lintian.log"

# The package's as-installed tests (debian/tests: both programs end to end), as autopkgtest runs
# them, against the extracted package, with the fonts that a system with the package alone has:
# those of the packages it depends on (the or-group of fonts that fontconfig depends on is met by
# them).
dependencies=$(sed 's/([^)]*)//g; s/|[^,]*//g; s/,/ /g' <<<"$depends")
as_installed() {
    "$tests/support/with-package-fonts" "$dependencies" \
        "$tests/install/run_as_installed.sh" "$work/root" "$source" | tee "$work/as-installed.log"
}
expect "the package's as-installed tests pass, both programs in proportional faces with the package's fonts" \
    as_installed
sed -n 's/^fonts loaded/    &/p' "$work/as-installed.log"

summary
