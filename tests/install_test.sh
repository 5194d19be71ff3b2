#!/usr/bin/env bash
# The installed game plays from its installed tree: install the build into a throw-away prefix, run a
# console script there, and show that the installed data is what it reads (a scene taken out of the
# installed tree is missing to it, though the source tree still has it).
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/fd-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log"; exit 1; }
rm -f "$prefix.log"
game="$prefix/bin/familydays"
share="$prefix/share"
for f in applications/familydays.desktop icons/hicolor/48x48/apps/familydays.png \
         icons/hicolor/128x128/apps/familydays.png icons/hicolor/256x256/apps/familydays.png \
         icons/hicolor/scalable/apps/familydays.svg metainfo/familydays.metainfo.xml \
         familydays/assets/scenes/MainScene.json familydays/generated/sounds familydays/generated/navmesh doc/familydays/copyright; do
  [ -e "$share/$f" ] || { echo "not installed: share/$f"; exit 1; }
done
store="$prefix/store.db"
script="$prefix/script.fds"
printf 'load MainMenu\nframes 5\nexpect scene == MainMenu\nexpect @VersionLabel Label.text == "v%s"\n' \
  "$("$game" --version | cut -d' ' -f2)" >"$script"
env -u FAMILYDAYS_DATA_DIR -u FAMILYDAYS_ASSETS "$game" --headless --store "$store" --script "$script"
rm "$share/familydays/assets/scenes/Showroom.json"
if out=$(env -u FAMILYDAYS_DATA_DIR -u FAMILYDAYS_ASSETS "$game" --headless --store "$store" --scene Showroom 2>&1); then
  echo "the installed game still found a scene removed from its installed tree: it reads another tree"
  exit 1
fi
echo "installed game plays from $prefix: ok"
