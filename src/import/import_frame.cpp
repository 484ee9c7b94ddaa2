#include "import_frame.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

#include "blocks.h"
#include "cif.h"
#include "freeform.h"
#include "icsd.h"
#include "input_file.h"
#include "readers.h"
#include "shelx.h"
#include "structure_readers.h"
#include "textio.h"
#include "ui_utils.h"
#include "user_seam.h"

FILE* limpfile = nullptr;

namespace kaldex {
namespace {
ImportChoices* installed_choices = nullptr;
}

ImportChoices* set_import_choices(ImportChoices* choices) {
    ImportChoices* previous = installed_choices;
    installed_choices = choices;
    return previous;
}

ImportChoices* import_choices() { return installed_choices; }

}  // namespace kaldex

namespace {

void message(const char* text) { kaldex::ask(text, "Message", wxOK | wxCENTRE); }

// Copy src into a fixed field of size bytes, cut to fit and always terminated.
void copy_field(char* dst, std::size_t size, const char* src) {
    std::size_t n = 0;
    while (src && src[n] != '\0' && n + 1 < size) {
        dst[n] = src[n];
        ++n;
    }
    dst[n] = '\0';
}

int stub_reader(int) { return 0; }

// Readers by format number; an empty entry imports nothing.
ImportReader readers[import_format_last + 1] = {
    /*  0 */ qinput,
    /*  1 */ fdat,
    /*  2 */ qshelx,
    /*  3 */ readcif,
    /*  4 */ [](int interactive) { return qdbws(0, interactive); },
    /*  5 */ [](int interactive) { return qdbws(1, interactive); },
    /*  6 */ [](int unattended) { return allicsd(unattended, 6); },
    /*  7 */ [](int unattended) { return allicsd(unattended, 7); },
    /*  8 */ [](int unattended) { return allicsd(unattended, 8); },
    /*  9 */ qortep,
    /* 10 */ qprismeye,
    /* 11 */ qrietan,
    /* 12 */ qgsas,
    /* 13 */ qammin,
    /* 14 */ qfullp,
    /* 15 */ qpdb,
    /* 16 */ [](int) { return rdzentro(); },
    /* 17 */ [](int interactive) { return qtremaxmot(interactive, true); },
    /* 18 */ qtremax,
    /* 19 */ [](int unattended) { return allicsd(unattended, 19); },
    /* 20 */ qxafslist,
    /* 21 */ qwien,
    /* 22 */ qiza,
    /* 23 */ qgauss,
    /* 24 */ stub_reader,
    /* 25 */ stub_reader,
    /* 26 */ qsiesta,
};

}  // namespace

namespace {

// True when the start of a file is UTF-16 or binary rather than plain text.
bool looks_binary(const unsigned char* head, std::size_t n) {
    if (n >= 2 && ((head[0] == 0xFF && head[1] == 0xFE) || (head[0] == 0xFE && head[1] == 0xFF))) return true;
    return std::memchr(head, 0, n) != nullptr;
}

}  // namespace

FILE* open_import_file(const char* path, std::string& why) {
    why.clear();
    const std::string name = path ? path : "";
    const InputOpen open = open_input_file(path, import_size_limit);
    if (open.refusal == InputRefusal::folder)
        why = name + " is a folder, not a structure file - nothing imported";
    else if (open.refusal == InputRefusal::not_regular)
        why = name + " is not a regular file (a device, pipe or socket) - nothing imported";
    else if (open.refusal == InputRefusal::too_large)
        why = name + " is larger than 100 MB and cannot be a structure file - nothing imported";
    FILE* file = open.file;
    if (file == nullptr) return nullptr;
    unsigned char head[4096];
    const std::size_t n = std::fread(head, 1, sizeof head, file);
    if (looks_binary(head, n)) {
        std::fclose(file);
        why = name + " is not a plain-text file (it may be UTF-16 or binary) - save it as plain text and import it "
                     "again";
        return nullptr;
    }
    const bool utf8_mark = n >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF;
    std::fseek(file, utf8_mark ? 3 : 0, SEEK_SET);
    return file;
}

ImportReader import_reader(int format) {
    if (format < 0 || format > import_format_last) return nullptr;
    return readers[format];
}

int switchimport(int format) {
    const ImportReader reader = import_reader(format);
    return reader ? reader(0) : 0;
}

void setimpno(int format) { wxgen.import_format = format; }

bool run_import_options() {
    kaldex::ImportChoices* choices = kaldex::import_choices();
    return choices != nullptr && choices->import_options();
}

int getimpname(int open) {
    const int format = wxgen.import_format;
    const bool known = format >= 0 && format < static_cast<int>(std::size(wxgen.import_format_titles));
    char title[sizeof wxgen.import_format_titles[0]] = {};
    char ext[sizeof wxgen.import_format_exts[0]] = {};
    if (known) {
        copy_field(title, sizeof title, wxgen.import_format_titles[format]);
        const char* e = wxgen.import_format_exts[format];
        copy_field(ext, sizeof ext, e[0] == '.' ? e + 1 : e);
    }
    kaldex::ImportChoices* choices = kaldex::import_choices();
    std::string path;
    if (choices == nullptr ||
        !choices->choose_import_file(std::string("Import ") + title + " File", ext, std::string(title) + " files", path))
        return 0;
    if (path.size() >= sizeof wxgen.import_path) {
        message("File open failed");
        return 0;
    }
    copy_field(wxgen.import_path, sizeof wxgen.import_path, path.c_str());
    std::string why;
    FILE* file = open_import_file(wxgen.import_path, why);
    if (file == nullptr) {
        message(why.empty() ? "File open failed" : why.c_str());
        return 0;
    }
    if (open == 0) {
        std::fclose(file);
        return 1;
    }
    close_import_file();
    limpfile = file;
    return 1;
}

bool begin_import(int format, int unattended, int open) {
    setimpno(format);
    return unattended != 0 || (run_import_options() && getimpname(open) != 0);
}

void close_import_file() {
    if (limpfile != nullptr) std::fclose(limpfile);
    limpfile = nullptr;
}

bool getline(char* buffer) {
    while (limpfile != nullptr && xgets(buffer, 128, limpfile) != nullptr) {
        if (buffer[0] == '!') continue;
        bool blank = true;
        for (int i = 0; i < 127 && buffer[i] != '\0' && buffer[i] != '\n' && buffer[i] != '\r'; ++i) {
            if (buffer[i] != ' ') {
                blank = false;
                break;
            }
        }
        if (!blank) return true;
    }
    return false;
}

bool getaline(char* buffer) {
    while (limpfile != nullptr && xgets(buffer, 128, limpfile) != nullptr) {
        if (buffer[0] != '\n' && buffer[0] != '\r') return true;
    }
    return false;
}

bool add2list(const char* name, int n) {
    constexpr int capacity = static_cast<int>(std::size(wxgen.data_set_names)) - 1;
    if (n < 1) return false;
    if (n > capacity) {
        message("More than 100 data sets: remainder ignored");
        return false;
    }
    copy_field(wxgen.data_set_names[n], sizeof wxgen.data_set_names[n], name);
    wxgen.ndata_sets = n;
    return true;
}

const char* getxdatnam(int n) {
    constexpr int capacity = static_cast<int>(std::size(wxgen.data_set_names)) - 1;
    if (n < 1 || n > std::min(wxgen.ndata_sets, capacity)) return "";
    return wxgen.data_set_names[n];
}

int dociflst() {
    kaldex::ImportChoices* choices = kaldex::import_choices();
    if (choices == nullptr) return 0;
    const int chosen = choices->choose_data_set();
    constexpr int capacity = static_cast<int>(std::size(wxgen.data_set_names)) - 1;
    return (chosen >= 1 && chosen <= std::min(wxgen.ndata_sets, capacity)) ? chosen : 0;
}

bool addtag(const char* word) {
    const int count = std::clamp(bc.import_format_count, 0, cap_import_tags);
    if (count >= cap_import_tags) {
        toomany(cap_import_tags, "instruction tags");
        return false;
    }
    copy_field(bc.import_format_names[count + 1], import_tag_len, word);
    bc.import_format_count = count + 1;
    return true;
}

namespace {
// The first four characters of a word, upper-cased and filled with blanks.
void tag_key(const char* word, char key[4]) {
    bool ended = false;
    for (int i = 0; i < 4; ++i) {
        if (!ended && (word == nullptr || word[i] == '\0')) ended = true;
        key[i] = ended ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(word[i])));
    }
}
}  // namespace

bool testtag(const char* word) {
    char key[4];
    tag_key(word, key);
    const int count = std::clamp(bc.import_format_count, 0, cap_import_tags);
    for (int i = 1; i <= count; ++i) {
        char entry[4];
        tag_key(bc.import_format_names[i], entry);
        if (std::memcmp(key, entry, 4) == 0) return true;
    }
    return false;
}

void zeroscd() {
    for (double& v : wxgen.import_scratch) v = 0.0;
}

void fetchimpname(char* buffer, std::size_t size) { copy_field(buffer, size, wxgen.import_path); }

int qpdb(int) { return 0; }
int qgauss(int) { return 0; }
int qsiesta(int) { return 0; }
int qtremaxmot(int, bool) { return 0; }
