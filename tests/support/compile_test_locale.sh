#!/usr/bin/env bash
# Compiles the comma locale (de_DE.UTF-8) that the number tests switch to (TestLocale.h) into
# <dir>/de_DE.UTF-8: CTest runs this once before them, so each test need not compile it again.
# usage: compile_test_locale.sh <dir>
set -uo pipefail
dir=$1
new="$dir.new.$$"
rm -rf "$new" && mkdir -p "$new" || exit 1
# localedef reports warnings with exit status 1 but still writes the locale.
localedef -i de_DE -f UTF-8 "$new/de_DE.UTF-8" > "$new.log" 2>&1
status=$?
if [ "$status" -gt 1 ] || [ ! -f "$new/de_DE.UTF-8/LC_NUMERIC" ]; then
  echo "cannot compile the de_DE.UTF-8 locale (localedef from libc-bin, its sources from locales):"
  cat "$new.log"
  rm -rf "$new" "$new.log"
  exit 1
fi
rm -rf "$dir" "$new.log" && mv "$new" "$dir"
