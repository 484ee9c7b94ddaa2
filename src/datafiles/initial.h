// Start-up of the settings: every field of the two global blocks gets its initial value, the saved
// settings are read over them, and the values that no setting may change are fixed.
#pragma once

// Initial values, then the "scrptr" group (or the SCRPTR file) and the "defaults" group (or the
// DEFAULTS file, then written into the group), then the fixed values, the clinographic view
// and the anaglyph colours. Runs once per start, after geninit and with gl_config open.
void initkaldex();

// The striation options a first start gives (before any saved setting).
struct StriationOptions {
    int random;
    double max_length, max_interval;
};
constexpr StriationOptions first_start_striation_options{1, 0.3, 0.2};

// The built-in SHELX instruction tags of the import tag list.
void init_shelx_tags();
