#include "config_access.h"

#include <wx/confbase.h>

#include "settings_text.h"

namespace settings_util {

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
