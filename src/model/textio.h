// Text and file utilities: the line reader under every reader of text lines, item-by-item free-format
// readers, trimming, extension replacement, the "*" placeholder, case-blind comparison, font-name
// mapping and the current time and date. All work on zero-terminated byte strings.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

// What read_line_piece read.
struct LinePiece {
    std::size_t length = 0;  // characters put into the buffer
    long taken = 0;          // bytes taken from the file, the line end passed over included
    bool ended = false;      // the line ended (its line end, or the end of the file, came)
};
// The next characters of the line at fp's position, up to room of them into buf (not terminated).
// Stops at the line end, which is passed over (LF, CR, CRLF and LFCR are each one line end), at
// the end of the file, or with room characters read: a line end or the end of the file right after
// them still ends the line, any other character is left unread for the next piece. A line that
// ended with nothing taken is the end of the file.
LinePiece read_line_piece(FILE* fp, char* buf, std::size_t room);
// The rest of the line at fp's position passed over, its line end included; the bytes taken.
long pass_rest_of_line(FILE* fp);
// After c, a line end (LF or CR) just read from fp: pass over the other half of a CRLF or LFCR
// pair. 1 when there was one.
int pass_line_end(FILE* fp, int c);
// The line at fp's position into line without its line end: its first keep characters, the rest
// of a longer line left unread (the piece does not end).
LinePiece read_line_text(FILE* fp, std::string& line, std::size_t keep);

// Read one line into buf (n bytes) whatever its line end (LF, CR, CRLF, LFCR); the line ends in
// one "\n". Returns buf, or nullptr at the end of the file. A line too long for buf is cut: buf
// holds the first n-1 characters without "\n", and the next call returns the rest of the line.
char* xgets(char* buf, int n, FILE* fp);
// A line of fp into buf as xgets reads it, but the rest of a line too long for buf (past its first
// n-1 characters) is passed over: cut is set when there was such a rest, and taken (when given)
// to the bytes the line took in the file with its line end. nullptr at the end of the file.
char* read_line_cut(char* buf, int n, FILE* fp, bool& cut, long* taken = nullptr);

// Read values from fp one format item at a time (the format is cut at each '%'); "%f" stores a
// double. Returns the number of items converted, or -1 when the first one fails. "%d" and "%f"
// read decimal numbers only, in the grammar of kdx::number_text: a word that is no number ends the
// items there and is left unread; a number that other text cuts ("9q0.5", "0x.5", "1,5"; a sign
// after its digits begins the next value) or that is not finite (inf, nan, 1e999) fails the whole
// call (-1) and is left unread.
int myfscanf(FILE* fp, const char* fmt, ...);

// Read values from s one format item at a time (the format is cut at blanks, '%', tabs and line
// ends); "%f" stores a double, "%n" stores the characters consumed so far and is not counted.
// Returns the number of items converted (0 when the first fails).
int mysscanf(const char* s, const char* fmt, ...);

// Remove white space in place: leading, trailing, or (all) every white-space character within the
// first maxlen positions (maxlen 0 means 64).
void trim(char* s, int leading, int trailing, int all, int maxlen);

// dst := name without surrounding blanks, its extension replaced by ext (with its dot) or ext
// appended; when ext was appended the result is also copied back into name. Sizes are the buffers'.
// Returns false (dst empty, name unchanged) when the result does not fit.
bool addext(char* dst, std::size_t dst_size, char* name, std::size_t name_size, const char* ext);
template <std::size_t N, std::size_t M>
bool addext(char (&dst)[N], char (&name)[M], const char* ext) {
    return addext(dst, N, name, M, ext);
}

// Copy src into dst (size bytes) cut to fit; always terminated when size > 0. A null src copies as "".
void copy_cut(char* dst, std::size_t size, const char* src);
inline void copy_cut(char* dst, std::size_t size, const std::string& src) { copy_cut(dst, size, src.c_str()); }
template <std::size_t N>
void copy_cut(char (&dst)[N], const char* src) {
    copy_cut(dst, N, src);
}
template <std::size_t N>
void copy_cut(char (&dst)[N], const std::string& src) {
    copy_cut(dst, N, src.c_str());
}

// Whether the n bytes at head begin with a UTF-16 byte-order mark.
inline bool starts_with_utf16_mark(const unsigned char* head, std::size_t n) {
    return n >= 2 && ((head[0] == 0xFF && head[1] == 0xFE) || (head[0] == 0xFE && head[1] == 0xFF));
}

// dst := "*" when src is empty or holds only blanks and line feeds, else a copy of src (cut to fit).
void starstr(char* dst, std::size_t dst_size, const char* src);
template <std::size_t N>
void starstr(char (&dst)[N], const char* src) {
    starstr(dst, N, src);
}

// A text field of the model as a string, never read past its buffer (size bytes).
inline std::string text_of(const char* s, std::size_t size) { return std::string(s, strnlen(s, size)); }
template <std::size_t N>
std::string text_of(const char (&s)[N]) {
    return text_of(s, N);
}

// strcmp / strncmp of the lower-cased texts.
int stricmp(const char* a, const char* b);
int strnicmp(const char* a, const char* b, std::size_t n);

// time := current local time ("%X"), date := current local date ("%x").
void timeanddate(char* time, std::size_t time_size, char* date, std::size_t date_size);
template <std::size_t N, std::size_t M>
void timeanddate(char (&time)[N], char (&date)[M]) {
    timeanddate(time, N, date, M);
}

// Map an old font face name to a display font family ("times", "courier", "helvetica"); an empty
// name becomes "courier" when fixed is set, else "times". Returns non-zero when a known name matched.
int convertface(char* face, std::size_t face_size, int fixed);
template <std::size_t N>
int convertface(char (&face)[N], int fixed) {
    return convertface(face, N, fixed);
}
