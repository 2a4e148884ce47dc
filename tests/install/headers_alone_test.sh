#!/usr/bin/env bash
# Installs the build tree into a temporary prefix and compiles each installed public header on its
# own (included twice, as a program may), so that a caller may include any of them first.
# usage: headers_alone_test.sh <build dir> <C++ compiler> <Qt Widgets include dirs, ';'-separated>
set -euo pipefail
build_dir=$1
compiler=$2
IFS=';' read -r -a qt_dirs <<< "$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" > "$work/install.log"
include="$prefix/include/WyrLib60"
# afx.h and Dialog.h need Qt Widgets too, which Qt's headers want compiled as position-independent code.
flags=(-std=c++17 -fsyntax-only -fPIC -I"$include")
for dir in "${qt_dirs[@]}"; do flags+=(-isystem "$dir"); done

headers=("$include"/*.h)
[ -e "${headers[0]}" ] || { echo "no headers installed under ${include#$prefix/}"; exit 1; }
failed=()
for header in "${headers[@]}"; do
  name=$(basename "$header")
  printf '#include "%s"\n#include "%s"\n' "$name" "$name" > "$work/alone.cpp"
  if ! "$compiler" "${flags[@]}" "$work/alone.cpp" > "$work/errors.txt" 2>&1; then
    failed+=("$name")
    echo "== $name does not compile on its own:"
    head -n 5 "$work/errors.txt"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "${#failed[@]} of ${#headers[@]} headers fail alone with $compiler: ${failed[*]}"
  exit 1
fi
echo "${#headers[@]} headers compile alone with $compiler"
