// The frame every structure-file reader runs in: the format table and its menu order, the
// dispatcher, the choices a reader asks of the user (options, file, data set), the line readers,
// the data-set list and the instruction tag list.
//
// A reader runs these steps in order; a cancelled step returns 0 at once:
//   1. setimpno(format)            the format being imported
//   2. run_import_options()        the import options dialog (Cimpgen)
//   3. getimpname(1)               the file chooser; the file is opened as limpfile
//      (begin_import runs steps 1 to 3)
//   4. initimport(mode)            the receiving crystal reset (import_ops.h)
//   5. read the file into a zeroed _lsymm record; operators with addxyz / symxyz, forms with
//      imptform, atom records to the atom sinks (import_ops.h)
//   6. several data sets: add2list each name, dociflst when more than one, then read only the
//      chosen one
//   7. completecell when the cell comes in reduced form
//   8. endimport(force_operators, record) (import_end.h)
//   9. close limpfile, return 1
// Readers speak to the user through the user seam and the ImportChoices below only, so every
// reader runs without a display; the GUI installs the real choices, tests scripted ones.
#pragma once

#include <cstdio>
#include <string>

#include "blocks.h"  // import_file_name()

// Format numbers 0..26 and the 21 menu positions.
constexpr int import_format_last = 26;
constexpr int import_menu_entries = 21;

// Menu position -> format number, with the menu labels in menu order.
struct ImportMenuEntry {
    const char* label;
    int format;
};
inline constexpr ImportMenuEntry import_menu[import_menu_entries] = {
    //  Pos  Label               Format
    /*  0 */ {"Free-Form .INP",   0},
    /*  1 */ {"CCDC FDAT",        1},
    /*  2 */ {"SHELX .INS",       2},
    /*  3 */ {"CIF",              3},
    /*  4 */ {"DBWS",             4},
    /*  5 */ {"LHPM",             5},
    /*  6 */ {"ICSD - RETRIEVE",  6},
    /*  7 */ {"ICSD - CANSND",    7},
    /*  8 */ {"ICSD - Original",  8},
    /*  9 */ {"ICSD - FINDIT",   19},
    /* 10 */ {"ORTEP",            9},
    /* 11 */ {"PRISMEYE",        10},
    /* 12 */ {"RIETAN",          11},
    /* 13 */ {"GSAS",            12},
    /* 14 */ {"AM MINERAL",      13},
    /* 15 */ {"FULLPROF",        14},
    /* 16 */ {"ZENTRO",          16},
    /* 17 */ {"TREMAX .TMD",     18},
    /* 18 */ {"WIEN2K",          21},
    /* 19 */ {"XAFS Sitelist",   20},
    /* 20 */ {"IZA zeolites",    22},
};

namespace kaldex {

// What a reader asks of the user besides messages. Without an installed object every choice is
// cancelled.
class ImportChoices {
public:
    virtual ~ImportChoices() = default;
    // The import options dialog for wxgen.import_format; false when cancelled.
    virtual bool import_options() = 0;
    // The file chooser in open mode (caption, extension without its dot, description of the
    // filter); true with the chosen path.
    virtual bool choose_import_file(const std::string& caption, const std::string& ext,
                                    const std::string& description, std::string& path) = 0;
    // The data-set chooser over wxgen.data_set_names[1..ndata_sets]; the 1-based choice, 0 when
    // cancelled.
    virtual int choose_data_set() = 0;
};

// Install the choices; returns the previous ones (nullptr: every choice cancelled).
ImportChoices* set_import_choices(ImportChoices* choices);
ImportChoices* import_choices();

}  // namespace kaldex

// Reader of one format: interactive flag 0 shows the options and the file chooser itself;
// non-zero reads the file already open in limpfile. Result 1 imported, 0 nothing imported.
using ImportReader = int (*)(int interactive);

// The open import file of the line-reading readers.
extern FILE* limpfile;

// Run the reader of format; formats without a reader and numbers outside 0..26 return 0.
int switchimport(int format);

// The reader of a format, or nullptr.
ImportReader import_reader(int format);

// import_format := format.
void setimpno(int format);

// Run the import options dialog (true on OK).
bool run_import_options();

// Largest file a reader loads; real structure files are far smaller.
constexpr long long import_size_limit = 100LL * 1024 * 1024;

// Open path for reading as an import file: only a regular file of at most import_size_limit bytes
// holding plain text (no UTF-16, not empty or blank) is opened; a FIFO or device is refused without
// blocking. nullptr when refused, with why set to a message naming the file (empty when the file
// could not be opened at all). A UTF-8 byte-order mark, trailing NUL padding and a last end-of-file
// mark are passed over. A stray byte that is no text inside a text line is left out; a file whose
// text is followed by bytes that are not text is read up to the line where the text ends. Either is
// said in one notice per import.
FILE* open_import_file(const char* path, std::string& why);
// Back to the start of the text of a file that open_import_file opened: its UTF-8 byte-order mark
// is passed over again.
void rewind_import_file(FILE* file);

// The messages of one import. While a reader runs under switchimport every message of the engine
// comes here, and once the file is chosen a text that does not name it gets the line "File: <path>"
// at its end: the first of each kind is shown, later ones of that kind are counted (a question
// gets the answer given to the first) and said once, with their counts, when the import ends. A
// kind is the text with its numbers left out, unless the caller names one.
int import_message(const std::string& text, const std::string& caption, long style, const std::string& kind = "");
// From here on (the end of the import) every new kind of message is shown; before it, a reader
// shows four kinds and the further ones are only counted.
void import_messages_final();
// Start the count of a new import (setimpno does it).
void start_import_messages();
// Say the counts of the repeated kinds in one message and clear them.
void report_import_messages();

// Stop reading the import file: the readers find its end at their next read. Called where the
// file holds more than an import can take (operators, atoms); true once it was called in this import.
void stop_import_reading();
bool import_reading_stopped();
// A cell word of the running import was refused (its message given): endimport imports nothing.
// Cleared as each import starts.
void refuse_import_cell();
bool import_cell_refused();
// The number (1 for the first) of the line of file holding the byte at offset at, and of the line
// read last when the place after it (its line end included) is end (0 without a file). The place
// of file is kept.
long import_line_of(FILE* file, long at);
long import_line_before(FILE* file, long end);

// The file chooser for the current format ("Import %s File", "%s files", the extension without
// its dot). 0 when cancelled; the path goes into import_path. The file must pass
// open_import_file (its message, or "File open failed", and 0 when it does not); with open set it
// is left open as limpfile.
int getimpname(int open);

// Steps 1 to 3: the format, then (unless unattended) the options dialog and the file chooser, which
// opens the file as limpfile when open is set. False when a step was cancelled.
bool begin_import(int format, int unattended, int open);

// Close limpfile when it is open.
void close_import_file();

// A line of file into buffer (size bytes) as read_line_cut (textio.h) reads it: a line too long for
// the buffer keeps its first size-1 characters and the rest of it is passed over, said once per
// import with the file and the line. nullptr at the end of the file.
char* read_import_line(char* buffer, int size, FILE* file);
// Characters of a line that the readers reading lines to their end keep: far more than any of
// their fields, titles or questions use, so that a line of any length costs no more.
constexpr std::size_t kept_line_length = 65536;
// A line of file into line (which keeps its storage from call to call), ending in one "\n" as
// xgets ends it: whole up to keep characters; of a longer line's rest only the first of the marks
// characters, where the first keep hold none of them. A rest holding more than blanks and marks is
// said once per import with the file (name, or the import file when empty) and the line. False at
// the end of the file.
bool read_kept_line(std::string& line, FILE* file, std::size_t keep, const char* marks,
                    const std::string& name = std::string());
// Next line of limpfile (128 bytes) that is neither a comment ("!" first) nor blank.
bool getline(char* buffer);
// Next line of limpfile whose first character is not a line end.
bool getaline(char* buffer);

// The data sets the chooser lists: add2list refuses those after.
constexpr int max_data_sets = 100;

// Store name as data set n (cut to 31 characters); n above 100 is refused and kept as the count
// of the file's data sets, for dociflst to tell.
bool add2list(const char* name, int n);
// "More than 100 data sets: remainder ignored" with the import file and the count of its data sets.
std::string more_data_sets_text(int total);
// The stored name of data set n ("" outside 1..ndata_sets).
const char* getxdatnam(int n);
// The data-set chooser, with data set preselected (1-based, 0 none) shown selected: 1-based
// choice, 0 when cancelled. Data sets that add2list refused are told first, with their count.
int dociflst(int preselected = 0);
// The data set the running chooser shows selected (0: none).
int preselected_data_set();

// Append a word (cut to four characters) to the instruction tag list; a full list refuses it
// with the capacity warning. True when it was added.
bool addtag(const char* word);
// True when the four-character word matches an entry of the tag list, ignoring case; both are
// filled with blanks to four characters.
bool testtag(const char* word);

// Zero the number scratch of the readers.
void zeroscd();

// Copy import_path into buffer (size bytes).
void fetchimpname(char* buffer, std::size_t size);

// Readers without an import.
int qpdb(int interactive);
int qgauss(int interactive);
int qsiesta(int interactive);
int qtremaxmot(int interactive, bool flag);
