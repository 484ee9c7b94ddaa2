#include "config_access.h"


#include <wx/confbase.h>

#include "settings_text.h"

namespace settings_util {

int scan(const char* key, std::initializer_list<kdx::RecordValue> values) {
    std::string text;
    if (!config_read(key, text)) return -1;
    const kdx::RecordRead whole = kdx::read_record(text.c_str(), values);
    using Fault = kdx::RecordRead::Fault;
    switch (whole.fault) {
    case Fault::none:
        return whole.values;
    case Fault::extra:
        note_surplus_number(key, whole.word);
        return -1;
    case Fault::fewer:
    case Fault::damaged:
    case Fault::not_finite:
        break;
    }
    // The values before the fault are written.
    kdx::read_record(text.c_str(), values, kdx::RecordTail::numbers_end, kdx::RecordFill::leading);
    // An infinity is no number of an integer; a real that is not finite is a value out of range.
    const bool real = values.begin()[whole.values].kind() == kdx::RecordValue::Kind::real;
    if (whole.fault == Fault::damaged || (whole.fault == Fault::not_finite && !real))
        note_unreadable_word(key, whole.word);
    else
        note_unreadable_record(key);
    if (whole.fault == Fault::fewer) return whole.values;
    return whole.values > 0 ? whole.values : -1;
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
