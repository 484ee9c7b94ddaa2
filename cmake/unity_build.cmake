# Sources compiled in batches (a unity build): a fresh build takes a fraction of the processor time,
# since each batch reads the toolkit and test headers once.
option(KALDEX_UNITY "Compile the sources in batches (unity build)" ON)
set(CMAKE_UNITY_BUILD ${KALDEX_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)

# Files whose file-local names (dialog ids, helpers) clash with another file's: each stays a
# translation unit of its own.
set(KALDEX_OWN_UNIT_SOURCES
  src/datafiles/settings_archive_defaults.cpp
  src/datafiles/settings_config.cpp
  src/datafiles/settings_config_defaults.cpp
  src/dialogs/crystal/epitaxy_list.cpp
  src/dialogs/crystal/epitaxy_relation_window.cpp
  src/dialogs/crystal/fill_editor_window.cpp
  src/dialogs/crystal/form_editor_window.cpp
  src/dialogs/crystal/form_list.cpp
  src/dialogs/crystal/striation_editor.cpp
  src/dialogs/crystal/striations.cpp
  src/dialogs/crystal/twin_records.cpp
  src/dialogs/crystal/twins.cpp
  src/dialogs/display/cartesian_align_dialog.cpp
  src/dialogs/display/cartesian_rotation_dialog.cpp
  src/dialogs/display/clinographic_dialog.cpp
  src/dialogs/display/crystal_axes_dialog.cpp
  src/dialogs/display/crystal_colours_dialog.cpp
  src/dialogs/display/face_at_cursor_dialog.cpp
  src/dialogs/display/face_labels_dialog.cpp
  src/dialogs/display/fullscreen_dialog.cpp
  src/dialogs/display/line_patterns_dialog.cpp
  src/dialogs/display/saved_orientation_dialog.cpp
  src/dialogs/display/scale_grid_dialog.cpp
  src/dialogs/display/threed.cpp
  src/dialogs/display/vector_rotation_dialog.cpp
  src/dialogs/output/movie_dialog.cpp
  src/dialogs/output/penplot_dialog.cpp
  src/dialogs/output/plotter_commands_dialog.cpp
  src/dialogs/output/plotter_settings_dialog.cpp
  src/dialogs/output/postscript_dialog.cpp
  src/dialogs/output/postscript_settings_dialog.cpp
  src/dialogs/output/preferences_dialog.cpp
  src/dialogs/output/print_dialog.cpp
  src/dialogs/output/raster_dialog.cpp
  src/dialogs/section/growth_form_editor.cpp
  src/dialogs/section/intervals_dialog.cpp
  src/dialogs/section/section_patterns_dialog.cpp
  src/drawing/files/povray_file.cpp
  src/drawing/files/vrml_file.cpp
  src/drawing/hidden_lines.cpp
  src/drawing/ps_output.cpp
  src/drawing/ps_primitives.cpp
  src/drawing/view2d.cpp
  src/import/fdat.cpp
  src/import/freeform.cpp
  src/import/fullprof.cpp
  src/import/gsas.cpp
  src/import/icsd.cpp
  src/import/import_ops.cpp
  src/import/rietan.cpp
  src/import/shelx.cpp
  src/import/wien2k.cpp
  src/model/listing.cpp
  src/spacegroup/operator_list.cpp
  src/spacegroup/sg_select.cpp
  tests/app/data_edits_end_to_end_test.cpp
  tests/app/output_refusal_end_to_end_test.cpp
  tests/app/page_outputs_end_to_end_test.cpp
  tests/app/shell_roads_end_to_end_test.cpp
  tests/app/striations_3d_end_to_end_test.cpp
  tests/datafiles/settings_config_test.cpp
  tests/dialogs/display/threed_dialogs_test.cpp
  tests/dialogs/display/view_dialogs_test.cpp
  tests/import/ortep_test.cpp
  tests/import/shelx_test.cpp
)

# Marks the listed files of this directory's targets (a source property holds per directory).
function(kaldex_own_units)
  foreach(file IN LISTS KALDEX_OWN_UNIT_SOURCES)
    set_source_files_properties(${CMAKE_SOURCE_DIR}/${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
