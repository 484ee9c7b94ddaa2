// The per-user configuration file: opened with checks of the file and of its lines, saved at exit
// through a temporary file in its folder.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>

#include "input_file.h"
#include "settings_config.h"
#include "settings_config_checks.h"
#include "settings_file_io.h"
#include "settings_text.h"
#include "user_seam.h"

namespace {

// A settings file holds a few hundred short lines; anything far beyond is damage.
constexpr long long config_size_limit = 16ll << 20;
constexpr std::size_t config_line_limit = 4096;
constexpr std::size_t config_lines_limit = 20000;

// The configuration that open_config_file makes: parsed from the sound lines of the file, and
// saved at exit to save_path (empty: the file is not saved).
class CheckedConfig : public wxFileConfig {
public:
    CheckedConfig(wxInputStream& in, std::string path) : wxFileConfig(in, wxConvUTF8), save_path(std::move(path)) {}
    const std::string save_path;
};

// Counts what the toolkit complains about while it parses the text.
class ComplaintCounter : public wxLog {
public:
    int count = 0;

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString&) override {
        if (level <= wxLOG_Warning) ++count;
    }
};

bool valid_utf8(const std::string& line) {
    return wxConvUTF8.ToWChar(nullptr, 0, line.data(), line.size()) != wxCONV_FAILED;
}

// A line the configuration can hold: a blank or comment line, a group header or "key=value",
// in UTF-8 without control characters.
bool sound_line(const std::string& line) {
    if (line.size() > config_line_limit) return false;
    for (unsigned char c : line)
        if (c < 0x20 && c != '\t' && c != '\r') return false;
    if (!valid_utf8(line)) return false;
    std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos) return true;
    const char first = line[start];
    if (first == '#' || first == ';') return true;
    if (first == '[') {
        // Nothing but a comment may follow a group header.
        const std::size_t close = line.find(']', start);
        if (close == std::string::npos) return false;
        const std::size_t rest = line.find_first_not_of(" \t\r", close + 1);
        return rest == std::string::npos || line[rest] == '#' || line[rest] == ';';
    }
    const std::size_t equals = line.find('=', start);
    return equals != std::string::npos && equals > start;
}

std::string file_sentence(const std::string& path, const std::string& what) {
    return "The settings file " + path + " " + what;
}

// The sound lines of the file at path; false (noted) when it is not to be read at all.
bool read_sound_lines(const std::string& path, std::string& text) {
    const InputOpen open = open_input_file(path.c_str(), config_size_limit);
    std::FILE* fp = open.file;
    if (!fp) {
        const char* const not_used = ": the settings are neither read nor saved in this run.";
        switch (open.refusal) {
        case InputRefusal::folder:
            settings_util::note_settings_file_problem(
                file_sentence(path, std::string("is not a plain file (a folder stands in its place)") + not_used));
            break;
        case InputRefusal::not_regular:
            settings_util::note_settings_file_problem(file_sentence(
                path, std::string("is not a plain file (a device or pipe stands in its place)") + not_used));
            break;
        case InputRefusal::too_large: {
            struct stat status {};
            stat(path.c_str(), &status);
            const std::string size = std::to_string(static_cast<long long>(status.st_size));
            settings_util::note_settings_file_problem(file_sentence(
                path, "is too large to hold settings (" + size + " bytes): it is neither read nor replaced in this run."));
            break;
        }
        default:
            if (open.error == ENOENT) return true;  // a first start
            settings_util::note_settings_file_problem(
                file_sentence(path, std::string("cannot be read (") + std::strerror(open.error) + ")" + not_used));
        }
        return false;
    }
    std::size_t kept = 0, dropped = 0;
    std::string line;
    // One byte over the limit is enough to know that a line is too long.
    while (settings_util::read_line(fp, line, config_line_limit + 1)) {
        if (kept < config_lines_limit && sound_line(line)) {
            text += line;
            text += '\n';
            ++kept;
        } else {
            ++dropped;
        }
    }
    const bool read_error = std::ferror(fp) != 0;
    std::fclose(fp);
    if (read_error) {
        settings_util::note_settings_file_problem(
            file_sentence(path, "cannot be read: the settings are neither read nor saved in this run."));
        text.clear();
        return false;
    }
    if (dropped > 0)
        settings_util::note_settings_file_problem(file_sentence(
            path, "had " + std::to_string(dropped) +
                      (dropped == 1 ? " damaged line, which was left out." : " damaged lines, which were left out.")));
    return true;
}

const char* const config_write_failed = "Error writing Config file - the settings could not be saved";

// Save the configuration to path; "" when saved, else the message naming the file and the reason.
std::string save_config(wxFileConfig& config, const std::string& path) {
    wxMemoryOutputStream out;
    if (!config.Save(out, wxConvUTF8)) return file_failure_text(config_write_failed, path, EIO);
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string bytes(out.GetLength(), '\0');
    if (!bytes.empty()) out.CopyTo(&bytes[0], bytes.size());
    settings_util::SafeFileWriter file;
    if (file.open(folder, name) && file.write(bytes.data(), bytes.size()) && file.commit()) return std::string();
    return file.failure(config_write_failed);
}

}  // namespace

wxConfigBase* open_config_file(const wxString& app_name) {
    const std::string path = settings_util::from_wx(wxFileConfig::GetLocalFileName(app_name, wxCONFIG_USE_LOCAL_FILE));
    std::string text;
    const bool readable = read_sound_lines(path, text);
    wxMemoryInputStream in(text.data(), text.size());
    ComplaintCounter counter;
    wxLog* previous = wxLog::SetActiveTarget(&counter);
    auto* config = new CheckedConfig(in, readable ? path : std::string());
    wxLog::SetActiveTarget(previous);
    if (counter.count > 0)
        settings_util::note_settings_file_problem(file_sentence(
            path, "has " + std::to_string(counter.count) +
                      (counter.count == 1 ? " line that the settings reader does not take."
                                          : " lines that the settings reader does not take.")));
    return config;
}

bool close_config_file() {
    if (!gl_config) return true;
    std::string failure;
    {
        wxLogNull quiet;  // told once below, not by the log nor again when the object goes
        if (auto* checked = dynamic_cast<CheckedConfig*>(gl_config)) {
            if (!checked->save_path.empty()) failure = save_config(*checked, checked->save_path);
        } else if (!gl_config->Flush()) {
            const int err = errno;
            failure = file_failure_text(config_write_failed,
                                        settings_util::from_wx(wxFileConfig::GetLocalFileName(gl_config->GetAppName(),
                                                                               wxCONFIG_USE_LOCAL_FILE)),
                                        err);
        }
        delete gl_config;
        gl_config = nullptr;
    }
    if (!failure.empty()) kaldex::ask(failure, "Message", wxOK);
    return failure.empty();
}
