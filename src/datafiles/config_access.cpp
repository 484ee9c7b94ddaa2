#include "config_access.h"

#include <cctype>
#include <cstdlib>

#include <wx/confbase.h>

#include "kdx_read_input.h"
#include "settings_text.h"

namespace settings_util {

namespace {

// True when word reads whole as the number that the conversion (a scanf conversion letter) takes.
bool word_reads_as(const std::string& word, char conversion) {
    const char* start = nullptr;
    const char* end = nullptr;
    switch (conversion) {
    case 'd':
    case 'u':
        return kdx::number_text(word.c_str(), true, start, end) == kdx::NumberText::whole && *end == '\0';
    case 'i': {
        char* stop = nullptr;
        std::strtol(word.c_str(), &stop, 0);
        return stop != word.c_str() && *stop == '\0';
    }
    case 'x':
    case 'X': {
        std::size_t i = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X') ? 2 : 0;
        if (i == word.size()) return false;
        for (; i < word.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(word[i]))) return false;
        return true;
    }
    case 'f':
    case 'e':
    case 'g':
    case 'a': {
        const kdx::NumberText kind = kdx::number_text(word.c_str(), false, start, end);
        return kind == kdx::NumberText::not_finite || (kind == kdx::NumberText::whole && *end == '\0');
    }
    default:
        return true;
    }
}

}  // namespace

std::size_t readable_length(const char* key, const std::string& text, const char* fmt, bool& damaged) {
    damaged = false;
    std::size_t at = 0;
    for (const char* p = fmt; *p != '\0'; ++p) {
        if (*p != '%') continue;
        ++p;
        while (std::isdigit(static_cast<unsigned char>(*p)) || *p == 'h' || *p == 'l' || *p == 'L') ++p;
        if (*p == '\0') break;
        if (*p == 'n' || *p == '%') continue;
        while (at < text.size() && kdx::is_space(text[at])) ++at;
        if (at == text.size()) break;
        std::size_t end = at;
        while (end < text.size() && !kdx::is_space(text[end])) ++end;
        const std::string word = text.substr(at, end - at);
        if (!word_reads_as(word, *p)) {
            note_unreadable_word(key, word);
            damaged = true;
            return at;
        }
        at = end;
    }
    // A number after the record's last value: a number that a blank split, or one too many, so the
    // values before it may stand in the wrong places.
    while (at < text.size()) {
        while (at < text.size() && kdx::is_space(text[at])) ++at;
        const char* start = nullptr;
        const char* end = nullptr;
        if (at < text.size() && kdx::number_text(text.c_str() + at, false, start, end) != kdx::NumberText::none) {
            note_surplus_number(key, std::string(start, kdx::word_end(start)));
            damaged = true;
            return 0;
        }
        while (at < text.size() && !kdx::is_space(text[at])) ++at;
    }
    return text.size();
}

bool config_read(const char* key, std::string& value) {
    if (!gl_config) return false;
    // Values are kept verbatim: no expansion of "$NAME" in directories or faces.
    const bool expanding = gl_config->IsExpandingEnvVars();
    gl_config->SetExpandEnvVars(false);
    wxString text;
    const bool found = gl_config->Read(wxString::FromUTF8(key), &text);
    gl_config->SetExpandEnvVars(expanding);
    if (!found) return false;
    value = from_wx(text);
    return true;
}

bool config_has(const char* key) {
    return gl_config && gl_config->HasEntry(wxString::FromUTF8(key));
}

bool config_write(const char* key, const std::string& text) {
    if (!gl_config) return false;
    return gl_config->Write(wxString::FromUTF8(key), to_wx(text));
}

void ConfigRecordWriter::put(const char* key, const std::string& text, bool allow_empty) {
    if (!ok_) return;
    if ((text.empty() && !allow_empty) || !config_write(key, text)) ok_ = false;
}

}  // namespace settings_util
