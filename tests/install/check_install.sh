#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop expects
# there: the three programs (each printing its version), the desktop entry
# (valid, with its name, generic name, categories and icon), the icon in the
# hicolor theme and the manual pages (vantor-tool's naming every command and
# exit status).
#   check_install.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
  bin/vantor bin/vantor-tool bin/vantor-virtual-qs
  share/applications/vantor.desktop
  share/icons/hicolor/scalable/apps/vantor.svg
  share/icons/hicolor/48x48/apps/vantor.png
  share/icons/hicolor/128x128/apps/vantor.png
  share/icons/hicolor/256x256/apps/vantor.png
  share/man/man1/vantor.1 share/man/man1/vantor-tool.1 share/man/man1/vantor-virtual-qs.1
)
for f in "${expected[@]}"; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done

for program in vantor vantor-tool vantor-virtual-qs; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$program" --version 2>&1) || fail "$program --version exits with $?"
  [ "$out" = "$program $version" ] || fail "$program --version prints '$out', not '$program $version'"
done

# Each PNG is the size its folder names.
for size in 48 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/vantor.png"
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
done

entry="$prefix/share/applications/vantor.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
for line in "Type=Application" "Name=Vantor" "GenericName=Synthesizer Editor" "Exec=vantor" "Icon=vantor" \
            "Categories=AudioVideo;Audio;Midi;"; do
  grep -qxF "$line" "$entry" || fail "the desktop entry has no line '$line'"
done

for page in "$prefix"/share/man/man1/*.1; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man cannot show $page"
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done
# Every command vantor-tool's help lists, and every exit status, has its entry.
tool_page=$(MANWIDTH=200 man -l "$prefix/share/man/man1/vantor-tool.1" 2>/dev/null | col -b)
section() { sed -n "/^$1\$/,/^[A-Z]/p" <<<"$tool_page"; }
commands=$("$prefix/bin/vantor-tool" --help | sed -n '/^commands:/,/^$/p' | awk '/^  [a-z]/ {print $1}')
[ -n "$commands" ] || fail "vantor-tool --help lists no commands"
for command in $commands; do
  section COMMANDS | grep -qE "^       $command( |$)" || fail "man vantor-tool does not describe '$command'"
done
for status in 0 1 2 3; do
  section "EXIT STATUS" | grep -qE "^       $status +[A-Z]" || fail "man vantor-tool does not explain exit status $status"
done

[ "$failures" -eq 0 ] || exit 1
echo "installed layout in order"
