# Sources compiled in batches (a unity build): a fresh build takes a fraction of the processor time,
# since each batch reads the toolkit and test headers once. Batches of 32 take two thirds of the
# processor time of batches of 8, and there are still more batches than processors.
option(KALDEX_UNITY "Compile the sources in batches (unity build)" ON)
set(CMAKE_UNITY_BUILD ${KALDEX_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 32)

# Files that stay a translation unit of their own, each for its reason. A file-local name is named
# by its file (dialog ids by their dialog) and no using declaration stands at file scope, so that
# no other file needs to be here; the one-unit check (cmake/one_unit_check.cmake) finds a clash.
set(KALDEX_OWN_UNIT_SOURCES
  # The X11 headers define macros (Status, Bool, None, Success) that break the files after them.
  src/dialogs/base/validialog.cpp
  src/drawing/gl/gl_labels.cpp
)

# Marks the listed files of this directory's targets (a source property holds per directory).
function(kaldex_own_units)
  foreach(file IN LISTS KALDEX_OWN_UNIT_SOURCES)
    set_source_files_properties(${CMAKE_SOURCE_DIR}/${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
