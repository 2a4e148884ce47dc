#!/usr/bin/env bash
# Installs the build tree into a temporary prefix (with a blank in its path) and checks what the
# desktop gets: a menu entry that desktop-file-validate accepts, shown in menus, starting the
# installed program, for STL files (model/stl) and Zyn files; the Zyn MIME package, which xmllint
# accepts and update-mime-database turns into the *.zyn glob; the icons in the hicolor sizes; the
# help page in the program's data folder.
# usage: install_desktop_test.sh <build dir>
set -euo pipefail
build_dir=$1
for tool in desktop-file-validate xmllint update-mime-database; do
  command -v "$tool" > /dev/null || { echo "$tool is missing: run scripts/setup"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/the prefix"
fail() { echo "$*"; exit 1; }

cmake --install "$build_dir" --prefix "$prefix" > "$work/install.log"
share="$prefix/share"

entry="$share/applications/zynviewer.desktop"
[ -f "$entry" ] || fail "not installed: share/applications/zynviewer.desktop"
desktop-file-validate "$entry" > "$work/validate.log" 2>&1 || { cat "$work/validate.log"; fail "desktop-file-validate refuses the entry"; }
for line in 'Type=Application' 'Categories=Graphics;3DGraphics;Viewer;' 'Icon=zynviewer' \
            'MimeType=model/stl;application/x-zynviewer-zyndocument;' "Exec=\"$prefix/bin/ZynViewer\" %f"; do
  grep -qxF -- "$line" "$entry" || { cat "$entry"; fail "the entry lacks the line: $line"; }
done
if grep -qE '^(NoDisplay|Hidden)=true' "$entry"; then cat "$entry"; fail "the entry is hidden from menus"; fi
[ -x "$prefix/bin/ZynViewer" ] || fail "the entry's program is not installed"

package="$share/mime/packages/zynviewer-zyndocument.xml"
[ -f "$package" ] || fail "not installed: share/mime/packages/zynviewer-zyndocument.xml"
xmllint --noout "$package" || fail "xmllint refuses the MIME package"
mkdir -p "$work/mime/packages"
cp "$package" "$work/mime/packages/"
update-mime-database "$work/mime" || fail "update-mime-database refuses the MIME package"
grep -q ':application/x-zynviewer-zyndocument:\*\.zyn$' "$work/mime/globs2" || fail "*.zyn is not typed by the package"
if grep -q ':\*\.stl$' "$work/mime/globs2"; then fail "the package re-types *.stl files"; fi

# PNG files of the right size: the width and height stand at bytes 16 to 23 of the header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'; }
for size in 16 22 24 32 48 64 128 256; do
  for icon in apps/zynviewer.png mimetypes/application-x-zynviewer-zyndocument.png; do
    file="$share/icons/hicolor/${size}x${size}/$icon"
    [ -f "$file" ] || fail "not installed: ${file#$prefix/}"
    [ "$(png_size "$file")" = "${size}x${size}" ] || fail "${file#$prefix/} is $(png_size "$file")"
  done
done

[ -s "$share/ZynViewer/ZynViewer.html" ] || fail "not installed: share/ZynViewer/ZynViewer.html"
echo "desktop files installed and valid"
