#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR, as a package does, and checks what a desktop finds
# there: both programs, a menu entry and AppStream metainfo for each, in English and German, and
# their icons at every size, all of them valid; and what Debian asks for: a manual page of each
# program in English and German, the copyright and the changelog.
#
#   tests/install/check_install.sh BUILD_DIR
set -euo pipefail

build=$1
destdir=$(mktemp -d)
trap 'rm -rf "$destdir"' EXIT

DESTDIR=$destdir cmake --install "$build" --prefix /usr >/dev/null
share=$destdir/usr/share

failures=0
expect_file() {
    if [[ -f $1 ]]; then
        echo "PASS: ${1#"$destdir"}"
    else
        echo "FAIL: missing ${1#"$destdir"}"
        failures=$((failures + 1))
    fi
}
expect_line() { # expect_line FILE LINE
    if grep -qxF "$2" "$1"; then
        echo "PASS: ${1##*/} has $2"
    else
        echo "FAIL: ${1##*/} lacks $2"
        failures=$((failures + 1))
    fi
}

for program in Zahlix2 Zahlix1; do
    id=de.zahlix.${program,,}
    expect_file "$destdir/usr/bin/$program"
    if readelf --dynamic "$destdir/usr/bin/$program" | grep -qE 'RPATH|RUNPATH'; then
        echo "FAIL: $program carries a library search path"
        failures=$((failures + 1))
    fi
    desktop=$share/applications/$id.desktop
    metainfo=$share/metainfo/$id.metainfo.xml
    expect_file "$desktop"
    expect_file "$metainfo"
    expect_file "$share/icons/hicolor/scalable/apps/$id.svg"
    for size in 16 24 32 48 64 128 256; do
        expect_file "$share/icons/hicolor/${size}x${size}/apps/$id.png"
    done

    expect_line "$desktop" "Exec=$program"
    expect_line "$desktop" "Icon=$id"
    expect_line "$desktop" "StartupWMClass=$program" # the window class is the program's title
    expect_line "$desktop" "Categories=Utility;Calculator;"
    # English untranslated, German under [de]: the name stays the program's.
    expect_line "$desktop" "Name=$program"
    expect_line "$desktop" "Name[de]=$program"
    expect_line "$desktop" "GenericName=Calculator"
    expect_line "$desktop" "GenericName[de]=Taschenrechner"
    comment=$(sed -n 's/^Comment=//p' "$desktop")
    comment_de=$(sed -n 's/^Comment\[de\]=//p' "$desktop")
    if [[ $comment == Pocket\ calculator* && $comment_de == Taschenrechner* ]]; then
        echo "PASS: ${desktop##*/} has the comment in English and German"
    else
        echo "FAIL: ${desktop##*/} comments: '$comment' and [de] '$comment_de'"
        failures=$((failures + 1))
    fi
    expect_file "$share/man/man1/$program.1.gz"
    expect_file "$share/man/de/man1/$program.1.gz"
    # The program names its own menu entry, by which compositors match its windows to it.
    if grep -qaF "$id" "$destdir/usr/bin/$program"; then
        echo "PASS: $program names $id"
    else
        echo "FAIL: $program does not name $id"
        failures=$((failures + 1))
    fi
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
        && echo "PASS: metainfo launches $id.desktop" \
        || { echo "FAIL: metainfo does not launch $id.desktop"; failures=$((failures + 1)); }
    grep -q "<release version=\"${program#Zahlix}.0\"" "$metainfo" \
        && echo "PASS: metainfo names release ${program#Zahlix}.0" \
        || { echo "FAIL: metainfo lacks release ${program#Zahlix}.0"; failures=$((failures + 1)); }
    grep -q "<screenshot type=\"default\">" "$metainfo" \
        && echo "PASS: metainfo has a screenshot" \
        || { echo "FAIL: metainfo lacks a screenshot"; failures=$((failures + 1)); }
done

expect_file "$share/doc/zahlix/copyright"
expect_file "$share/doc/zahlix/changelog.gz"

desktop-file-validate "$share"/applications/*.desktop \
    && echo "PASS: desktop-file-validate" \
    || { echo "FAIL: desktop-file-validate"; failures=$((failures + 1)); }
appstreamcli validate --no-net "$share"/metainfo/*.metainfo.xml \
    && echo "PASS: appstreamcli validate" \
    || { echo "FAIL: appstreamcli validate"; failures=$((failures + 1)); }

((failures == 0)) || { echo "$failures check(s) failed"; exit 1; }
