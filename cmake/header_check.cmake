# A check that every header compiles on its own (syntax only), each a test of its own, with the
# flags of the library that holds it: a header that leans on an include which the files before it
# in a batch happen to make (a missing #include <cstddef>) fails here, as it would in a build
# without batches (-DKALDEX_UNITY=OFF). A core header that reads a toolkit header beyond the base
# headers listed in KALDEX_CORE_TOOLKIT_HEADERS (and the toolkit headers those read) fails too:
# the core links the toolkit's base library only.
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

# The toolkit headers the core may include; a new one from the base library is added here.
set(KALDEX_CORE_TOOLKIT_HEADERS
  wx/arrstr.h wx/confbase.h wx/defs.h wx/fileconf.h wx/log.h wx/mstream.h wx/strconv.h wx/string.h
)

# A test named name that compiles unit (syntax only) with the flags of target and checks the
# toolkit headers it reads against the list in file (list_mode ALLOWED), or writes that list
# (list_mode LIST).
function(kaldex_toolkit_header_test name target unit list_mode file)
  kaldex_syntax_test(${name} ${target} ${unit}
    ${CMAKE_COMMAND} -D${list_mode}=${file} -P ${CMAKE_SOURCE_DIR}/cmake/header_check_run.cmake --)
  set_tests_properties(${name} PROPERTIES LABELS "build;headers")
endfunction()

function(kaldex_header_checks)
  set(base_unit ${CMAKE_BINARY_DIR}/header_check/toolkit_base.cpp)
  set(base_list ${CMAKE_BINARY_DIR}/header_check/toolkit_base.txt)
  set(content "")
  foreach(header IN LISTS KALDEX_CORE_TOOLKIT_HEADERS)
    string(APPEND content "#include <${header}>\n")
  endforeach()
  file(CONFIGURE OUTPUT ${base_unit} CONTENT "${content}" @ONLY)
  kaldex_toolkit_header_test(header_toolkit_base kaldex_core ${base_unit} LIST ${base_list})
  set_tests_properties(header_toolkit_base PROPERTIES FIXTURES_SETUP toolkit_base)

  set(folders ${KALDEX_HEADER_FOLDERS})
  while(folders)
    list(POP_FRONT folders folder target)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    foreach(header IN LISTS headers)
      file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/src ${header})
      string(REPLACE "/" "_" name "header_${relative}")
      set(unit ${CMAKE_BINARY_DIR}/header_check/${name}.cpp)
      file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n" @ONLY)
      kaldex_toolkit_header_test(${name} ${target} ${unit} ALLOWED ${base_list})
      set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED toolkit_base)
    endforeach()
  endwhile()
endfunction()
kaldex_header_checks()
