/*
 * Keeps the recent files in numbered configuration keys, one path a key. Loading stops at the
 * first gap, so saving numbers the paths from 1 without gaps and deletes the keys behind the new
 * end.
 */
#include "recent_files.h"

#include <wx/confbase.h>

namespace {

constexpr std::size_t path_field_capacity = 255;

wxString recent_key(int n) { return wxString::Format("/file%d", n); }

}  // namespace

wxArrayString load_recent_files(wxConfigBase& config) {
    // Paths are taken verbatim: a "$" in a folder name is not an environment variable.
    const bool expanding = config.IsExpandingEnvVars();
    config.SetExpandEnvVars(false);
    wxArrayString files;
    for (int n = 1; n <= recent_files_capacity; ++n) {
        wxString path;
        if (!config.Read(recent_key(n), &path) || path.empty()) break;
        // Counts UTF-8 bytes, not characters. A path that is too long is skipped without ending
        // the list.
        if (path.utf8_str().length() > path_field_capacity) continue;
        files.Add(path);
    }
    config.SetExpandEnvVars(expanding);
    return files;
}

bool save_recent_files(wxConfigBase& config, const wxArrayString& files) {
    const int count = files.GetCount() < static_cast<std::size_t>(recent_files_capacity)
                          ? static_cast<int>(files.GetCount())
                          : recent_files_capacity;
    bool ok = true;
    // Write stands before ok, so one refused value does not keep the later ones from being
    // written.
    for (int n = 1; n <= count; ++n) ok = config.Write(recent_key(n), files[n - 1]) && ok;
    // The false keeps the group even when its last entry goes.
    for (int n = count + 1; n <= recent_files_capacity; ++n)
        if (config.HasEntry(recent_key(n))) config.DeleteEntry(recent_key(n), false);
    return ok;
}
