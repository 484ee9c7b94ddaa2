// Start-up constants of the application state (tolerances, import-format table, listing font)
// and the helpers that change into the program and data directories.
#pragma once

#include <cstddef>

// One import format: display name (at most 15 characters) and default extension (at most 4).
struct ImportFormatEntry {
    const char* title;
    const char* ext;
};

constexpr int import_format_total = 26;

// The import formats in format-number order 0..25.
// Titles are fixed; the extensions are defaults that the import options dialog may change.
inline constexpr ImportFormatEntry import_format_table[import_format_total] = {
    //  No.  Title               Extension
    /*  0 */ {"FreeForm (.INP)", ".inp"},
    /*  1 */ {"CCDC FDAT",       ".fdt"},
    /*  2 */ {"SHELX-93",        ".ins"},
    /*  3 */ {"CIF",             ".cif"},
    /*  4 */ {"DBWS",            ".dbw"},
    /*  5 */ {"LHPM",            ".lhp"},
    /*  6 */ {"ICSD-RETRIEVE",   ".ret"},
    /*  7 */ {"ICSD-CAN/SND",    ".cry"},
    /*  8 */ {"ICSD-Original",   ".ret"},
    /*  9 */ {"ORTEP",           ".ort"},
    /* 10 */ {"PRISMEYE",        ".xtl"},
    /* 11 */ {"RIETAN",          ".xyz"},
    /* 12 */ {"GSAS",            ".exp"},
    /* 13 */ {"Am Mineral",      ".amc"},
    /* 14 */ {"FULLPROF",        ".pcr"},
    /* 15 */ {"PDB",             ".pdb"},
    /* 16 */ {"ZENTRO",          ".str"},
    /* 17 */ {"TREMAXZ (.MOT)",  ".mot"},
    /* 18 */ {"TREMAXZ (.TMD)",  ".tmd"},
    /* 19 */ {"ICSD-FINDIT",     ".fnd"},
    /* 20 */ {"XAFS Sitelist",   ".inp"},
    /* 21 */ {"WIEN2K",          ".stw"},
    /* 22 */ {"IZA (zeolites)",  ".iza"},
    /* 23 */ {"GAUSSIAN .FCHK",  ".fch"},
    /* 24 */ {"GAUSSIAN .LOG",   ".log"},
    /* 25 */ {"ADF .ADF",        ".adf"},
};

// Fill the constants, the import-format tables and the listing-window font record of wxgen;
// runs once at start-up before the settings are read.
void geninit();

// Change the working directory to wxgen.data_dir; returns the result of chdir (0 on success).
int setdatapath();

// Change the working directory to wxgen.program_dir; returns the result of chdir (0 on success).
int setrootpath();

// Write program_dir + "/" + name into dst (dst_size bytes). The result is always NUL-terminated
// and never longer than the buffer; returns false when the path had to be cut.
bool makerootpath(char* dst, std::size_t dst_size, const char* name);

template <std::size_t N>
bool makerootpath(char (&dst)[N], const char* name) {
    return makerootpath(dst, N, name);
}

// Paths need no conversion on this platform: returns path unchanged.
inline const char* macpath(const char* path, int flag) {
    (void)flag;
    return path;
}
inline char* macpath(char* path, int flag) {
    (void)flag;
    return path;
}
