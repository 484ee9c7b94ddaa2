#include "settings_file_io.h"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "blocks.h"
#include "input_file.h"
#include "user_seam.h"

namespace settings_util {

std::string current_dir() {
    std::vector<char> buf(4096);
    for (;;) {
        if (getcwd(buf.data(), buf.size())) return buf.data();
        if (errno != ERANGE || buf.size() > (1u << 20)) return ".";
        buf.resize(buf.size() * 2);
    }
}

bool read_line(std::FILE* fp, std::string& line, std::size_t max_length) {
    line.clear();
    bool any = false;
    for (;;) {
        int c = std::getc(fp);
        if (c == EOF) return any;
        any = true;
        if (c == '\n' || c == '\r') {
            int partner = c == '\n' ? '\r' : '\n';
            int d = std::getc(fp);
            if (d != partner && d != EOF) std::ungetc(d, fp);
            return true;
        }
        if (line.size() < max_length) line += static_cast<char>(c);
    }
}

void skip_byte_order_mark(std::FILE* fp) {
    static const unsigned char mark[3] = {0xEF, 0xBB, 0xBF};
    int c = std::getc(fp);
    if (c != mark[0]) {
        if (c != EOF) std::ungetc(c, fp);
        return;
    }
    for (int i = 1; i < 3; ++i)
        if (std::getc(fp) != mark[i]) {
            // Not a mark: the file is read from its first byte.
            std::rewind(fp);
            return;
        }
}

void skip_rest_of_line(std::FILE* fp) {
    std::string rest;
    read_line(fp, rest, 0);
}

bool read_word(std::FILE* fp, std::string& word, std::size_t max_length) {
    word.clear();
    int c;
    do {
        c = std::getc(fp);
    } while (c != EOF && std::isspace(c));
    if (c == EOF) return false;
    while (c != EOF && !std::isspace(c)) {
        if (word.size() < max_length) word += static_cast<char>(c);
        c = std::getc(fp);
    }
    if (c != EOF) std::ungetc(c, fp);
    return true;
}

RecordsAtEnd::RecordsAtEnd(std::FILE* fp) : fp_(fp) {
    const long at = std::ftell(fp);
    if (at < 0 || std::fseek(fp, -1, SEEK_END) != 0) return;
    const int last = std::getc(fp);
    ends_in_line_end_ = last == '\n' || last == '\r' || last == EOF;
    std::fseek(fp, at, SEEK_SET);
}

bool RecordsAtEnd::undo() {
    const bool any = !ends_in_line_end_ && !undo_.empty();
    if (any)
        for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) (*it)();
    undo_.clear();
    return any;
}

WholeLines::WholeLines(std::FILE* fp) {
    char buf[8192];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) text_.append(buf, n);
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
    text_file_ = fmemopen(text_.data(), text_.size(), "r");
}

WholeLines::~WholeLines() {
    if (text_file_ != nullptr) std::fclose(text_file_);
}

std::string WholeLines::cut_line_text() const {
    return "line " + std::to_string(cut_line_) +
           ", the last of the file, has no line end: the file was cut there and that line was not read";
}

namespace {

// Holds the messages and bells of a reading whose result is not yet known.
class HeldMessages : public kaldex::UserSeam {
public:
    HeldMessages() : previous_(kaldex::set_user_seam(this)) {}
    ~HeldMessages() override { release(false); }
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    int message(const std::string& text, const std::string& caption, long style) override {
        held_.push_back({text, caption, style});
        return wxOK;
    }
    void busy(bool) override {}
    void bell() override { ++bells_; }

    // Back to the previous seam; tell: show what was held there.
    void release(bool tell) {
        if (released_) return;
        released_ = true;
        kaldex::set_user_seam(previous_);
        if (!tell) return;
        for (int i = 0; i < bells_; ++i) kaldex::bell();
        for (const Held& h : held_) kaldex::ask(h.text, h.caption, h.style);
    }

private:
    struct Held {
        std::string text, caption;
        long style;
    };
    kaldex::UserSeam* previous_;
    std::vector<Held> held_;
    int bells_ = 0;
    bool released_ = false;
};

}  // namespace

bool read_with_last_line(const WholeLines& text, const std::function<bool(std::FILE*)>& read) {
    if (text.cut_line() == 0 || text.file() == nullptr) return false;
    std::string whole = text.text_with_last_line();
    std::FILE* fp = fmemopen(whole.data(), whole.size(), "r");
    if (fp == nullptr) return false;
    const auto bc_before = std::make_unique<ct_bc>(bc);
    const auto wxgen_before = std::make_unique<_wxgen>(wxgen);
    HeldMessages held;
    const bool read_whole = read(fp) && !std::feof(fp) && !std::ferror(fp);
    std::fclose(fp);
    if (!read_whole) {
        bc = *bc_before;
        wxgen = *wxgen_before;
    }
    held.release(read_whole);
    return read_whole;
}

bool SafeFileWriter::print(const char* fmt, ...) {
    if (!file_.ok()) return false;
    va_list args;
    va_start(args, fmt);
    const int n = std::vfprintf(file_.stream(), fmt, args);
    va_end(args);
    if (n < 0) file_.fail();
    return file_.ok();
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
    const int read_errno = errno;
    std::fclose(open.file);
    if (read_failed) {
        out.discard();
        failure = file_failure_text(text, from, read_errno);
        return false;
    }
    if (good && out.commit()) return true;
    failure = out.failure(text);
    return false;
}

}  // namespace settings_util
