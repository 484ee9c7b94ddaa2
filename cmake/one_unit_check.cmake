# A check that each program's and library's sources compile as one translation unit (syntax
# only), in their order and in the reverse: two files that define one file-local name, a
# file-local name that a header of an earlier file declares for another function, and a using
# directive that reaches the files after it (the test files' directives for their helper
# namespaces) all fail here, wherever the unity build's batch boundaries fall. A file that uses a
# declaration only the files before it provide fails in the reverse order; a file that leans on a
# standard header which files on both sides of it include (a missing #include <cstring>) is not
# caught: every file compiled alone would cost the build's time again. The files that stay units
# of their own (KALDEX_OWN_UNIT_SOURCES) are left out.
function(kaldex_one_unit_check target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  kaldex_one_unit_test(${target} one_unit_forward_${target} "${sources}" ${source_dir})
  list(REVERSE sources)
  kaldex_one_unit_test(${target} one_unit_${target} "${sources}" ${source_dir})
endfunction()

# A test named name that compiles sources (in the order given) of target as one unit.
function(kaldex_one_unit_test target name sources source_dir)
  set(content "")
  set(count 0)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
    if(source MATCHES "\\.cpp$" AND NOT relative IN_LIST KALDEX_OWN_UNIT_SOURCES)
      string(APPEND content "#include \"${path}\"\n")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  if(count LESS 2)
    return()
  endif()
  set(unit ${CMAKE_BINARY_DIR}/one_unit/${name}.cpp)
  file(CONFIGURE OUTPUT ${unit} CONTENT "${content}" @ONLY)
  kaldex_syntax_test(${name} ${target} ${unit})
endfunction()

# A test named name that compiles unit (syntax only) with the flags of target; the arguments
# after unit, when given, are a command that runs the compiler's command line.
function(kaldex_syntax_test name target unit)
  set(includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  set(definitions "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
  add_test(NAME ${name}
    COMMAND ${ARGN} ${CMAKE_CXX_COMPILER} ${CMAKE_CXX17_STANDARD_COMPILE_OPTION}
      "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
      "$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},;-D>>"
      "$<TARGET_PROPERTY:${target},COMPILE_OPTIONS>"
      -w -fsyntax-only ${unit}
    COMMAND_EXPAND_LISTS)
  set_tests_properties(${name} PROPERTIES LABELS build RESOURCE_GROUPS "processors:4")
endfunction()
