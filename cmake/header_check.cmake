# A check that every header compiles on its own (syntax only), each a test of its own, with the
# flags of the library that holds it: a header that leans on an include which the files before it
# in a batch happen to make (a missing #include <cstddef>) fails here, as it would in a build
# without batches (-DKALDEX_UNITY=OFF). A core header that reaches for the GUI fails too, since
# it gets the core's flags only.
include(${CMAKE_CURRENT_LIST_DIR}/one_unit_check.cmake)

set(KALDEX_HEADER_FOLDERS
  # folder          flags of
  src/model         kaldex_core
  src/spacegroup    kaldex_core
  src/datafiles     kaldex_core
  src/import        kaldex_core
  src/drawing/files kaldex_core
)
# The core's headers only: the toolkit headers that every GUI header reads cost about half a second
# of processor time each (a minute and a half for the GUI folders, more than a 2-core test run can
# spare), and they bring in the standard headers a GUI header could forget. The build without
# batches (-DKALDEX_UNITY=OFF) compiles every source, GUI included, on its own.

function(kaldex_header_checks)
  set(folders ${KALDEX_HEADER_FOLDERS})
  while(folders)
    list(POP_FRONT folders folder target)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    foreach(header IN LISTS headers)
      file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/src ${header})
      string(REPLACE "/" "_" name "header_${relative}")
      set(unit ${CMAKE_BINARY_DIR}/header_check/${name}.cpp)
      file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n" @ONLY)
      kaldex_syntax_test(${name} ${target} ${unit})
      set_tests_properties(${name} PROPERTIES LABELS "build;headers")
    endforeach()
  endwhile()
endfunction()
kaldex_header_checks()
