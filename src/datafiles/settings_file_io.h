// File access of the settings archives: reading whole lines of any length, each a record read
// through the shared record reader, and writing through a temporary file in the target's folder
// that replaces the target only after a clean close.
#pragma once

#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "blocks.h"
#include "output_file.h"
#include "print3d_settings.h"
#include "record_line.h"

namespace settings_util {

// The current working directory ("." when it cannot be found).
std::string current_dir();

// Read one line of any length (LF, CR, CRLF and LFCR end a line) without its line end;
// false at the end of the file with nothing read. Very long lines are cut at max_length.
bool read_line(std::FILE* fp, std::string& line, std::size_t max_length = 65536);

// Pass over a UTF-8 byte-order mark at the start of a file just opened (fp is a regular file).
void skip_byte_order_mark(std::FILE* fp);

// The text of a settings file that the program writes: it ends every line, the last one included,
// with a line end. A last line without one may be whole (as many editors save it) or cut by the end
// of the file inside its record: read_record_lines tries it whole first. Otherwise it is not read:
// the reading sees the text before it, so the values of that line keep what they held.
class WholeLines {
public:
    // Reads fp from its position to its end; fp stays open and is not read again.
    explicit WholeLines(std::FILE* fp);
    ~WholeLines();
    WholeLines(const WholeLines&) = delete;
    WholeLines& operator=(const WholeLines&) = delete;
    // The text without a cut last line (nullptr when the file could not be read to its end).
    std::FILE* file() const { return text_file_; }
    // The whole text, the last line given the line end it lacks, from its start (a new reading each
    // call; nullptr when it cannot be opened).
    std::FILE* file_with_last_line();
    // Number of the cut last line (its number in the file when the text began at its start), or 0.
    int cut_line() const { return cut_line_; }
    // "line <n>, the last of the file, has no line end: the file was cut there and that line was not read"
    std::string cut_line_text() const;

private:
    std::string text_;
    std::string last_line_;
    std::string whole_text_;
    std::FILE* text_file_ = nullptr;
    std::FILE* whole_file_ = nullptr;
    int cut_line_ = 0;
};

// The settings a reading takes from a file, held apart from the model until the model takes them.
// Each field of the model that the reading touches (a member of bc, wxgen or p3d, an array or a
// structure as a whole) has a copy here, made from the model's value when first touched; nothing
// else of the model is copied. store() writes each copy into its field, and only those. A copy
// lives as long as the value: a reference to it (or to a part of it) stays good.
class SettingsValue {
public:
    SettingsValue() = default;
    SettingsValue(const SettingsValue&) = delete;
    SettingsValue& operator=(const SettingsValue&) = delete;

    // The copy of the model field `field`: a part of a field touched before, or a field of its own.
    // A field whose parts were touched before it is refused (std::logic_error), in every build: a
    // reference to such a part would die with its copy. Touch the whole field first.
    template <typename T>
    T& operator()(T& field) {
        if (T* copy = find(&field)) return *copy;
        const char* at = reinterpret_cast<const char*>(&field);
        auto next = slots_.lower_bound(at);
        if (next != slots_.end() && next->first < at + sizeof(T))
            throw std::logic_error("SettingsValue: a field touched after a part of it");
        return *static_cast<T*>(slots_.emplace_hint(next, at, std::make_unique<FieldCopy<T>>(field))->second->copy());
    }
    // The copy of the model value at `field` (inside a field this value touched), or nullptr.
    template <typename T>
    T* find(const T* field) const {
        return static_cast<T*>(find_copy(field, sizeof(T)));
    }
    // The model takes every copy.
    void store() const {
        for (const auto& slot : slots_) slot.second->store();
    }

private:
    struct Slot {
        explicit Slot(std::size_t n) : size(n) {}
        virtual ~Slot() = default;
        virtual void* copy() = 0;
        virtual void store() = 0;
        std::size_t size;
    };
    template <typename T>
    struct FieldCopy final : Slot {
        explicit FieldCopy(T& f) : Slot(sizeof(T)), field(&f) { assign(value, f); }
        void* copy() override { return &value; }
        void store() override { assign(*field, value); }
        static void assign(T& to, const T& from) {
            if constexpr (std::is_trivially_copyable_v<T>)
                std::memcpy(static_cast<void*>(&to), static_cast<const void*>(&from), sizeof(T));
            else
                to = from;
        }
        T* field;
        T value;
    };
    void* find_copy(const void* field, std::size_t size) const;

    std::map<const char*, std::unique_ptr<Slot>> slots_;  // by the model field's address
};

// The lines of a settings file that holds one record a line (two records share a line where the
// format says so), each read through kdx::read_record and counted as read_line counts them. A line
// whose record is not whole is noted with its number and its values keep what they held; the
// reading goes on with the next line.
class RecordLines {
public:
    // The text, with its last line that has no line end (a record on it that is not whole is noted
    // as cut by the end of the file) or without it (the end of the text is then told as the cut).
    RecordLines(WholeLines& text, bool with_cut_line)
        : fp_(with_cut_line && text.cut_line() > 0 ? text.file_with_last_line() : text.file()),
          cut_line_(text.cut_line()),
          with_cut_line_(with_cut_line),
          text_(&text) {}
    RecordLines(const RecordLines&) = delete;
    RecordLines& operator=(const RecordLines&) = delete;

    // The next line as a record of values: false (nothing read or noted) at the end of the file.
    bool record(std::initializer_list<kdx::RecordValue> values, kdx::RecordTail tail = kdx::RecordTail::numbers_end,
                kdx::RecordFill fill = kdx::RecordFill::whole_only) {
        return record(values.begin(), values.size(), tail, fill);
    }
    bool record(const kdx::RecordValue* values, std::size_t count, kdx::RecordTail tail = kdx::RecordTail::numbers_end,
                kdx::RecordFill fill = kdx::RecordFill::whole_only);
    // What the line of the last record held of it.
    const kdx::RecordRead& last() const { return last_; }
    // The last record stood on a last line without line end and is not whole: the end of the file
    // cut it (its fault is the cut line's text).
    bool last_cut() const { return with_cut_line_ && line_ == cut_line_ && cut_line_ > 0 && !last_.whole(); }
    // The record last read was not whole: its note is taken back (the reader's own rule reads it).
    void forget_last_fault();
    // The next line as text, without its line end; false at the end of the file.
    bool text(std::string& line);
    // Number of the line last read (0 before the first).
    int line() const { return line_; }
    // A reading wanted a line after the last one.
    bool ended() const { return ended_; }
    // It wanted one after a last line that the end of the file cut, which was not read.
    bool ended_at_cut() const { return ended_ && !with_cut_line_ && cut_line_ > 0; }
    // Note a fault of the line last read that the reader's own rule finds: "line <n> <what>".
    void note(const std::string& what) { faults_.push_back("line " + std::to_string(line_) + " " + what); }
    // "line <n> holds the number 73450 after its last value", one for each line whose record was
    // not whole, in the order read.
    const std::vector<std::string>& faults() const { return faults_; }
    // "the file ends after line <n>, before its last record", or the cut line's text when the end
    // of the file cut its last line.
    std::string end_text() const;

private:
    std::FILE* fp_;
    int cut_line_;
    bool with_cut_line_;
    WholeLines* text_;
    int line_ = 0;
    bool ended_ = false;
    kdx::RecordRead last_;
    std::string line_text_;
    std::vector<std::string> faults_;
};

// Reads the records of text through read(lines), which starts afresh each call: first as a trial
// with the last line that has no line end, which shows nothing and declines every question; when
// the records want no line after it, that line is whole and the text is read with it, else (the
// end of the file cut the records) without it. The lines of the reading that counts.
std::unique_ptr<RecordLines> read_record_lines(WholeLines& text, const std::function<void(RecordLines&)>& read);

// Writes "<folder>/<name>" through the safe output file; commit() puts it in place after every
// write and the close succeeded. Discarded when not committed.
class SafeFileWriter {
public:
    bool open(const std::string& folder, const std::string& name) { return file_.open((folder + "/" + name).c_str()); }
    // printf into the file, every "%f" as exact_format writes it; false once any write has failed.
    bool print(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // Write n raw bytes; false once any write has failed.
    bool write(const char* data, std::size_t n) {
        file_.write(data, n);
        return file_.ok();
    }
    bool ok() const { return file_.ok(); }
    // Close and move into place; false (old file untouched, temporary removed) on any failure.
    bool commit() { return file_.commit(); }
    // Close and remove the temporary file.
    void discard() { file_.discard(); }
    // "<text>: <path>\n<reason>" for the first failure.
    std::string failure(const std::string& text) const { return file_.failure(text); }

private:
    OutputFile file_;
};

// Copy the file at `from` to folder/name through a temporary file in that folder; false on failure,
// with failure set to "<text>: <path>\n<reason>" for the file that could not be read or written.
bool copy_file_safely(const std::string& from, const std::string& folder, const std::string& name,
                      const std::string& text, std::string& failure);

}  // namespace settings_util
