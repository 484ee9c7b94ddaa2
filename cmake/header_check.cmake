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
  src/drawing/gl    kaldex_scene
  src/drawing       kaldex_gui
  src/app           kaldex_gui
  src/helpview      helpview
)
# Not src/dialogs: each of its headers reads the toolkit's dialog headers (1.5 s of processor time
# a header, over three minutes for the folder), which bring in the standard headers a header could
# forget, so the check would find little there.

function(kaldex_header_checks)
  set(folders ${KALDEX_HEADER_FOLDERS})
  while(folders)
    list(POP_FRONT folders folder target)
    # The drawing's own folder: its subfolders are checked with their own flags.
    if(folder STREQUAL "src/drawing")
      file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    else()
      file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    endif()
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
