# Runtime files beside the executables in the program directory: the start-panel picture, the
# plotter definitions "PPLOT", the sample crystals (as "samples") and the help book.
set(KALDEX_RUNTIME_COMMANDS
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KALDEX_BIN_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${CMAKE_SOURCE_DIR}/resources/DEFAULT.PNG ${KALDEX_BIN_DIR}/DEFAULT.PNG
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${CMAKE_SOURCE_DIR}/resources/PPLOT ${KALDEX_BIN_DIR}/PPLOT)
list(APPEND KALDEX_RUNTIME_COMMANDS
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/examples ${KALDEX_BIN_DIR}/samples
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/html ${KALDEX_BIN_DIR}/html)

add_custom_target(kaldex_runtime_files ALL ${KALDEX_RUNTIME_COMMANDS}
  COMMENT "Copying runtime files into ${KALDEX_BIN_DIR}"
  VERBATIM)

add_dependencies(kaldex kaldex_runtime_files)
