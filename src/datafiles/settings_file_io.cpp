/*
 * Reads settings files as whole lines and records, and writes files that replace their target only
 * on commit. WholeLines loads the stream and splits off a last line without line end;
 * read_record_lines finds out by a silent trial whether that line takes part, and RecordLines then
 * reads from the chosen stream, counting lines and gathering faults. WholeLines owns the streams
 * and their text, so it must outlive each RecordLines built on it.
 */
#include "settings_file_io.h"

#include <cerrno>
#include <cstdarg>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "blocks.h"
#include "input_file.h"
#include "settings_text.h"
#include "textio.h"
#include "user_seam.h"

namespace settings_util {

std::string current_dir() {
    std::vector<char> buf(4096);
    for (;;) {
        if (getcwd(buf.data(), buf.size())) return buf.data();
        // Only ERANGE means that the buffer was too small. The size doubles from 4096, and the
        // last try has 2097152 bytes, because 1048576 is not yet above the bound.
        if (errno != ERANGE || buf.size() > (1u << 20)) return ".";
        buf.resize(buf.size() * 2);
    }
}

bool read_line(std::FILE* fp, std::string& line, std::size_t max_length) {
    const LinePiece piece = read_line_text(fp, line, max_length);
    if (piece.ended) return piece.taken > 0;
    // Without this the next call would return the remainder of the cut line as a line of its own,
    // and line numbers would drift.
    pass_rest_of_line(fp);
    return true;
}

void skip_byte_order_mark(std::FILE* fp) {
    static const unsigned char mark[3] = {0xEF, 0xBB, 0xBF};
    int c = std::getc(fp);
    if (c != mark[0]) {
        if (c != EOF) std::ungetc(c, fp);
        return;
    }
    // C guarantees only one pushed-back character, so a mismatch from the second byte on needs a
    // rewind, which works only on a seekable file.
    for (int i = 1; i < 3; ++i)
        if (std::getc(fp) != mark[i]) {
            // Not a mark: the file is read from its first byte.
            std::rewind(fp);
            return;
        }
}


WholeLines::WholeLines(std::FILE* fp) {
    char buf[8192];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) text_.append(buf, n);
    // text_file_ stays null and cut_line_ 0, so a RecordLines over this text ends at its first
    // read.
    if (std::ferror(fp)) return;  // a text that broke off is no text to read
    // Lines as read_line counts them: LF, CR, CRLF and LFCR each end one line.
    int lines = 0;
    std::size_t whole = 0;  // the end of the last line end
    for (std::size_t i = 0; i < text_.size(); ++i) {
        const char c = text_[i];
        if (c != '\n' && c != '\r') continue;
        const char partner = c == '\n' ? '\r' : '\n';
        if (i + 1 < text_.size() && text_[i + 1] == partner) ++i;
        ++lines;
        whole = i + 1;
    }
    if (whole < text_.size()) {
        cut_line_ = lines + 1;
        last_line_ = text_.substr(whole);
        text_.resize(whole);
    }
    // The stream reads straight from the buffer of text_, which must not change from here on.
    text_file_ = fmemopen(text_.data(), text_.size(), "r");
}

WholeLines::~WholeLines() {
    // Closed here because the strings under the streams are destroyed right after this body.
    if (text_file_ != nullptr) std::fclose(text_file_);
    if (whole_file_ != nullptr) std::fclose(whole_file_);
}

std::FILE* WholeLines::file_with_last_line() {
    // The old stream goes before whole_text_ is assigned anew beneath it; a pointer from an
    // earlier call is dead after this.
    if (whole_file_ != nullptr) std::fclose(whole_file_);
    whole_file_ = nullptr;
    if (text_file_ == nullptr) return nullptr;
    whole_text_ = text_ + last_line_ + "\n";
    whole_file_ = fmemopen(whole_text_.data(), whole_text_.size(), "r");
    return whole_file_;
}

std::string WholeLines::cut_line_text() const {
    return "line " + std::to_string(cut_line_) +
           ", the last of the file, has no line end: the file was cut there and that line was not read";
}

namespace {

// Tells nothing: the user seam of a trial reading, whose messages are not shown.
class SilentSeam : public kaldex::UserSeam {
public:
    // The replaced seam is kept and put back by the destructor, even when the reading throws.
    SilentSeam() : previous_(kaldex::set_user_seam(this)) {}
    ~SilentSeam() override { kaldex::set_user_seam(previous_); }
    SilentSeam(const SilentSeam&) = delete;
    SilentSeam& operator=(const SilentSeam&) = delete;

    // A question gets the answer that changes nothing.
    int message(const std::string&, const std::string&, long style) override {
        // Cancel wins where it is offered: yes/no with cancel gives wxCANCEL, plain yes/no gives
        // wxNO.
        if (style & wxYES_NO) return (style & wxCANCEL) ? wxCANCEL : wxNO;
        return (style & wxCANCEL) ? wxCANCEL : wxOK;
    }
    void busy(bool) override {}
    void bell() override {}

private:
    kaldex::UserSeam* previous_;
};

}  // namespace

void* SettingsValue::find_copy(const void* field, std::size_t size) const {
    const char* at = static_cast<const char*>(field);
    auto slot = slots_.upper_bound(at);
    // upper_bound finds the first slot that starts after the field, so the one before it is the
    // only candidate. With a slot at 1000 of size 40, a 4-byte field at 1016 has offset 16 and
    // fits, while one at 1040 would need 44 bytes and gives nullptr.
    if (slot == slots_.begin()) return nullptr;
    --slot;
    const std::size_t offset = static_cast<std::size_t>(at - slot->first);
    if (offset + size > slot->second->size) return nullptr;
    return static_cast<char*>(slot->second->copy()) + offset;
}

bool RecordLines::text(std::string& line) {
    if (fp_ == nullptr || !read_line(fp_, line)) {
        // Set only when a line is wanted and missing; a reading that stops exactly on the last
        // line leaves it false.
        ended_ = true;
        return false;
    }
    ++line_;
    return true;
}

bool RecordLines::record(const kdx::RecordValue* values, std::size_t count, kdx::RecordTail tail,
                         kdx::RecordFill fill) {
    last_ = kdx::RecordRead{};
    if (!text(line_text_)) return false;
    last_ = kdx::read_record(line_text_.c_str(), values, count, tail, fill);
    // True says that a line was read, not that its record was whole; callers learn that from
    // last() or faults().
    if (last_.whole()) return true;
    if (line_ == cut_line_ && text_ != nullptr)
        faults_.push_back(text_->cut_line_text());
    else
        note(last_.what());
    return true;
}

void RecordLines::forget_last_fault() {
    // Drops the newest fault, so call it once, directly after record() and before any note().
    if (!last_.whole() && !faults_.empty()) faults_.pop_back();
}

std::unique_ptr<RecordLines> read_record_lines(WholeLines& text, const std::function<void(RecordLines&)>& read) {
    bool with_cut_line = text.cut_line() > 0;
    if (with_cut_line) {
        // A trial with the cut line, which shows nothing: the records want no line after it when
        // it is whole.
        SilentSeam silent;
        RecordLines trial(text, true);
        read(trial);
        with_cut_line = !trial.ended();
    }
    auto lines = std::make_unique<RecordLines>(text, with_cut_line);
    read(*lines);
    return lines;
}

std::string RecordLines::end_text() const {
    if (!with_cut_line_ && cut_line_ > 0 && text_ != nullptr) return text_->cut_line_text();
    return "the file ends after line " + std::to_string(line_) + ", before its last record";
}

bool SafeFileWriter::print(const char* fmt, ...) {
    if (!file_.ok()) return false;
    va_list args;
    va_start(args, fmt);
    // The text is formatted in full before the write, so no fixed buffer limits its length.
    const std::string text = exact_vformat(fmt, args);
    va_end(args);
    return write(text.data(), text.size());
}

bool copy_file_safely(const std::string& from, const std::string& folder, const std::string& name,
                      const std::string& text, std::string& failure) {
    const InputOpen open = open_input_file(from.c_str());
    if (!open.file) {
        failure = text + ": " + from + "\n" + input_refusal_reason(open);
        return false;
    }
    SafeFileWriter out;
    bool good = out.open(folder, name);
    char buf[8192];
    std::size_t n;
    while (good && (n = std::fread(buf, 1, sizeof buf, open.file)) > 0) good = out.write(buf, n);
    const bool read_failed = good && std::ferror(open.file);
    // Saved before fclose, which may change errno.
    const int read_errno = errno;
    std::fclose(open.file);
    if (read_failed) {
        out.discard();
        failure = file_failure_text(text, from, read_errno);
        return false;
    }
    // A failed open or write skips the commit, and the failure text then comes from the writer
    // instead of the source file.
    if (good && out.commit()) return true;
    failure = out.failure(text);
    return false;
}

}  // namespace settings_util
