#!/bin/sh
# Build the libFuzzer target for the data-file reader (clang, outside CMake and CI).
#   fuzz/datafiles/build.sh            -> build/fuzz/finoutr_fuzz
#   build/fuzz/finoutr_fuzz -max_total_time=300 build/fuzz/corpus examples
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${OUT:-$root/build/fuzz}
mkdir -p "$out/corpus"
wx_flags=$(wx-config --cxxflags base)
wx_libs=$(wx-config --libs base)
src="$root/src"
clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$src" -I"$src/model" -I"$src/datafiles" $wx_flags \
    "$root/fuzz/datafiles/finoutr_fuzz.cpp" \
    "$src"/datafiles/kdx_read.cpp "$src"/datafiles/kdx_read_input.cpp "$src"/datafiles/kdx_read_display.cpp \
    "$src"/datafiles/kdx_read_model.cpp "$src"/datafiles/print3d_settings.cpp \
    "$src"/model/blocks.cpp "$src"/model/ct_bc.cpp "$src"/model/textio.cpp "$src"/model/colours.cpp \
    "$src"/model/ui_utils.cpp "$src"/model/user_seam.cpp "$src"/model/rotation.cpp "$src"/model/constants.cpp \
    "$src"/model/pointgroups.cpp "$src"/model/formlist.cpp \
    $wx_libs -o "$out/finoutr_fuzz"
echo "built $out/finoutr_fuzz"
