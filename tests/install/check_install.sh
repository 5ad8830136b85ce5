#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR, as a package does, and checks what a desktop finds
# there: both programs, a menu entry and AppStream metainfo for each, in English and German, and
# their icons at every size, all of them valid; and what Debian asks for: a manual page of each
# program in English and German, the copyright and the changelog.
#
#   tests/install/check_install.sh BUILD_DIR
set -euo pipefail
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

build=$1
destdir=$(mktemp -d)
trap 'rm -rf "$destdir"' EXIT

DESTDIR=$destdir cmake --install "$build" --prefix /usr >/dev/null
share=$destdir/usr/share

for program in Zahlix2 Zahlix1; do
    id=de.zahlix.${program,,}
    desktop=/usr/share/applications/$id.desktop
    metainfo=/usr/share/metainfo/$id.metainfo.xml
    installed=(/usr/bin/"$program" "$desktop" "$metainfo" /usr/share/icons/hicolor/scalable/apps/"$id".svg)
    for size in 16 24 32 48 64 128 256; do
        installed+=("/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
    done
    installed+=(/usr/share/man/man1/"$program".1.gz /usr/share/man/de/man1/"$program".1.gz)
    for file in "${installed[@]}"; do
        expect "installs $file" test -f "$destdir$file"
    done
    binary=$destdir/usr/bin/$program
    desktop=$destdir$desktop
    metainfo=$destdir$metainfo

    expect "$program carries no library search path" \
        bash -c '! readelf --dynamic "$1" | grep -E "RPATH|RUNPATH"' _ "$binary"
    # The program names its own menu entry, by which compositors match its windows to it.
    expect "$program names $id" grep -qaF "$id" "$binary"

    lines=(
        "Exec=$program" "Icon=$id"
        "StartupWMClass=$program" # the window class is the program's title
        "Categories=Utility;Calculator;"
        # English untranslated, German under [de]: the name stays the program's.
        "Name=$program" "Name[de]=$program"
        "GenericName=Calculator" "GenericName[de]=Taschenrechner"
    )
    for line in "${lines[@]}"; do
        expect "${desktop##*/} has $line" grep -qxF "$line" "$desktop"
    done
    comment=$(sed -n 's/^Comment=//p' "$desktop")
    comment_de=$(sed -n 's/^Comment\[de\]=//p' "$desktop")
    check "${desktop##*/}'s comment in English" "${comment:0:17}" "Pocket calculator"
    check "${desktop##*/}'s comment in German" "${comment_de:0:14}" "Taschenrechner"

    expect "metainfo launches $id.desktop" \
        grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"
    expect "metainfo names release ${program#Zahlix}.0" grep -qF "<release version=\"${program#Zahlix}.0\"" "$metainfo"
    expect "metainfo has a screenshot" grep -qF "<screenshot type=\"default\">" "$metainfo"
done

for file in /usr/share/doc/zahlix/copyright /usr/share/doc/zahlix/changelog.gz; do
    expect "installs $file" test -f "$destdir$file"
done

expect "desktop-file-validate" desktop-file-validate "$share"/applications/*.desktop
expect "appstreamcli validate" appstreamcli validate --no-net "$share"/metainfo/*.metainfo.xml

summary
