#!/bin/sh
# Build the libFuzzer target for the CIF and free-form readers (clang, outside CMake and CI).
#   fuzz/import/build.sh            -> build/fuzz/import_fuzz
#   build/fuzz/import_fuzz -max_total_time=600 build/fuzz/import_corpus fuzz/import/seeds
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${OUT:-$root/build/fuzz}
mkdir -p "$out/import_corpus"
wx_flags=$(wx-config --cxxflags base)
wx_libs=$(wx-config --libs base)
src="$root/src"
clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$src" -I"$src/model" -I"$src/datafiles" -I"$src/spacegroup" -I"$src/import" $wx_flags \
    "$root/fuzz/import/import_fuzz.cpp" \
    "$src"/model/*.cpp "$src"/spacegroup/*.cpp "$src"/import/*.cpp "$src"/datafiles/*.cpp \
    $wx_libs -lqhull_r -o "$out/import_fuzz"
echo "built $out/import_fuzz"
