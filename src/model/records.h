// Small plain-data records shared by the model, the settings and the import:
// font description, 3D material, window geometry and one imported data set.
#pragma once

// Font description (drawing labels, listing window).
struct _letter {
    double first_value;          // kept with the record; 0.0 at start
    double second_value;         // read by the PostScript label writer
    int point_size;              // negative: same size, made positive (at least 6) by convertlet
    int option1;                 // kept with the record; 1 at start
    int option2;                 // kept with the record; 0 at start
    int ps_label_flag;           // PostScript label flag (forced on by poston)
    int option4;                 // kept with the record; 1 at start
    int option5;                 // kept with the record; 0 at start
    int option6;                 // kept with the record; 0 at start
    int colour;                  // colour number (red | green << 8 | blue << 16)
    char face_name[256];         // font face name
    char second_face_name[256];  // fallback face name
    int weight;                  // above 50 is bold, 40 normal
    int italic;                  // 1 = italic
    int extra1;                  // kept in the settings with size, weight and italic
    int extra2;                  // kept in the settings with size, weight and italic
};

// Material of a 3D object; colour factors multiply a colour's components / 255.
struct _mater {
    double diffuse;    // diffuse factor
    double specular;   // specular level
    double emission;   // emission factor
    double ambient;    // ambient factor
    double shininess;  // 0 to 128
};

// Window geometry as kept in the settings.
struct _winpos {
    int x;
    int y;
    int width;
    int height;
    int flag;  // fifth value of the record (0 or 1)
};

// One data set of a structure-import file, handed to endimport.
struct _lsymm {
    char spgp_symbol[40];     // Hermann-Mauguin symbol; "*" or empty means none
    char hall_symbol[40];     // Hall symbol
    char sg_number_text[32];  // space-group number as text, setting suffix allowed
    char pg_schoenflies[6];   // point group, Schoenflies style
    char pg_symbol[6];        // point group in the program's notation (B = bar)
    char lattice_letter[2];   // centring letter P, A, B, C, F, I or R, and a NUL
    char title[81];           // structure title (80 characters and a NUL)
    int sg_number;            // 1..230, 0 when the file gives none
    int system;               // 1 triclinic .. 4 trigonal, 5 tetragonal, 6 hexagonal, 7 cubic
    int sign_mode;            // 1 operators unchanged, 0 inversion added
    int rhombohedral;         // trigonal cell given on rhombohedral axes
    int lattice_code;         // 1 P .. 7 R; 0 or less: from spgp_symbol's first letter
    int unique_axis;          // monoclinic unique axis: 0 b, 1 a, 2 c
    double cell[6];           // a, b, c (angstrom), alpha, beta, gamma (degrees)
    bool has_cell;            // the file gave a cell
    bool has_operators;       // the reader added operator texts
    bool has_fract_matrix;    // a fractionalisation matrix was read
    int symmetry_option;      // symmetry option code of a TREMAX file
    double fract_matrix[9];   // fractionalisation matrix, column by column
    double fract_vector[3];   // fractionalisation vector
};
