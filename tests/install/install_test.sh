#!/usr/bin/env bash
# Installs the build tree into a temporary prefix, then builds a small outside program against the
# installed library twice (pkg-config, CMake package) and runs each on an STL file; then the README's
# example, linked with an rpath as the README says, runs without help.
# usage: install_test.sh <build dir> <source of the outside program> <README.md>
set -euo pipefail
build_dir=$1
outside=$2
readme=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build_dir" --prefix "$prefix" > "$work/install.log"
libdir=$(dirname "$(find "$prefix" -name 'libWyrLib60.so' | head -n 1)")
for f in "$libdir/libWyrLib60.so" "$libdir/libZynToolkit.so" "$prefix/include/WyrLib60/WyrSTL.h" \
         "$libdir/pkgconfig/wyrlib60.pc" "$libdir/cmake/WyrLib60/WyrLib60Config.cmake"; do
  [ -e "$f" ] || { echo "not installed: ${f#$prefix/}"; exit 1; }
done
soname=$(objdump -p "$libdir/libWyrLib60.so" | awk '$1 == "SONAME" { print $2 }')
[ "$soname" = "libWyrLib60.so.6" ] || { echo "soname is '$soname'"; exit 1; }
# No installed text file (package files, headers) may point back into the build tree.
if grep -rlI "$(cd "$build_dir" && pwd)" "$prefix" > "$work/leaks"; then
  echo "installed files refer to the build tree:"; cat "$work/leaks"; exit 1
fi

# The installed viewer finds the installed library without help.
if [ -e "$prefix/bin/ZynViewer" ]; then
  found=$(env -u LD_LIBRARY_PATH ldd "$prefix/bin/ZynViewer" | awk '$1 == "libWyrLib60.so.6" { print $3 }')
  [ "$(realpath "$found")" = "$(realpath "$libdir/libWyrLib60.so.6")" ] || { echo "ZynViewer loads '$found'"; exit 1; }
fi

cat > "$work/in.stl" <<'STL'
solid two
facet normal 0 0 1
outer loop
vertex 0 0 0
vertex 1 0 0
vertex 0 1 0
endloop
endfacet
facet normal 0 0 1
outer loop
vertex 1 0 0
vertex 1 1 0
vertex 0 1 0
endloop
endfacet
endsolid two
STL

check_run() {  # <program> <label>
  LD_LIBRARY_PATH="$libdir" "$1" "$work/in.stl" "$work/out-$2.stl" > "$work/run-$2.txt"
  grep -qx "1 meshes, 2 faces" "$work/run-$2.txt" || { echo "$2: $(cat "$work/run-$2.txt")"; exit 1; }
  # binary STL of two facets: 80-byte header, count, 2 x 50 bytes
  [ "$(stat -c %s "$work/out-$2.stl")" -eq 184 ] || { echo "$2: output has the wrong size"; exit 1; }
}

PKG_CONFIG_PATH="$libdir/pkgconfig" c++ -std=c++17 -o "$work/with-pkg-config" "$outside/convert_stl.cpp" \
  $(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags --libs wyrlib60)
check_run "$work/with-pkg-config" pkg-config

mkdir "$work/outside"
cp "$outside/convert_stl.cpp" "$work/outside/"
cp "$outside/project.cmake" "$work/outside/CMakeLists.txt"
cmake -S "$work/outside" -B "$work/outside-build" -DCMAKE_PREFIX_PATH="$prefix" > "$work/configure.log"
cmake --build "$work/outside-build" > "$work/build.log"
check_run "$work/outside-build/convert_stl" cmake

# The README's example: its first C++ block.
awk '/^```cpp$/ { inside = 1; next } inside && /^```$/ { exit } inside' "$readme" > "$work/stl2obj.cpp"
[ -s "$work/stl2obj.cpp" ] || { echo "no C++ example in $readme"; exit 1; }
PKG_CONFIG_PATH="$libdir/pkgconfig" c++ -std=c++17 -o "$work/stl2obj" "$work/stl2obj.cpp" \
  $(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags --libs wyrlib60) -Wl,-rpath,"$libdir"
env -u LD_LIBRARY_PATH "$work/stl2obj" "$work/in.stl" "$work/out.obj" || { echo "stl2obj failed ($?)"; exit 1; }
faces=$(grep -c '^f ' "$work/out.obj" || true)
[ "$faces" -eq 2 ] || { echo "stl2obj wrote $faces faces"; exit 1; }
echo "installed library used with pkg-config, find_package and the README's example"
