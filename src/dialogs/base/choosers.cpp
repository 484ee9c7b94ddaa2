/*
 * Shows the file, colour and font choosers and picks the folder in which a save starts.
 * select_file, choose_colour and choose_font call the function installed through the matching
 * setter, or the toolkit dialog when none is installed. After a save, select_file remembers the
 * folder, and writable_start_folder falls back on it when a wanted folder cannot be used.
 * propose_print_file takes its folder from the same choice.
 */
#include "choosers.h"

#include "drawing/colour_gui.h"

#include <wx/cmndata.h>
#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/fontdlg.h>
#include <wx/gtk/print.h>

#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "dialogs/base/shell_trace.h"
#include "model/blocks.h"

namespace kaldex {
namespace {

FileSelector file_selector;
ColourChooser colour_chooser;
FontChooser font_chooser;

// The folder of the last file chosen for writing.
wxString last_written_folder;

// The folder itself or one inside it, compared by whole names.
bool is_within(const wxString& folder, const wxString& root) {
    // With an empty root the prefix tested below would be just "/", and every absolute folder
    // would count as inside.
    if (root.empty() || root == "/") return false;
    wxString r = root;
    while (r.size() > 1 && r.EndsWith("/")) r.RemoveLast();
    // The added "/" keeps the match to whole names: for "/opt/app", "/opt/app/data" is inside and
    // "/opt/apple" is not.
    return folder == r || folder.StartsWith(r + "/");
}

// A folder the user may write files into that is not part of the installation.
bool writable_folder(const wxString& folder) {
    if (folder.empty() || !wxFileName::DirExists(folder)) return false;
    // Made absolute because a relative folder could not be matched against the program folder.
    wxString plain = wxFileName::DirName(folder).GetAbsolutePath();
    while (plain.size() > 1 && plain.EndsWith("/")) plain.RemoveLast();
    if (is_within(plain, wxString::FromUTF8(wxgen.program_dir))) return false;
    // Creating a file in a folder takes both write and search permission on it.
    return ::access(folder.utf8_str(), W_OK | X_OK) == 0;
}

wxString home_folder() {
    const char* home = std::getenv("HOME");
    return wxString::FromUTF8(home && *home ? home : "/");
}

wxString toolkit_file_selector(const FileRequest& r) {
    return wxFileSelector(r.title, r.dir, r.name, r.ext, r.filter, r.flags, nullptr);
}

bool toolkit_colour_chooser(wxWindow* parent, int colour, int& chosen) {
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(cref2wx(static_cast<unsigned int>(colour)));
    wxColourDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK) return false;
    const wxColour c = dialog.GetColourData().GetColour();
    // Red goes in the lowest byte: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023. On
    // Cancel chosen is not touched.
    chosen = c.Red() | (c.Green() << 8) | (c.Blue() << 16);
    return true;
}

bool toolkit_font_chooser(wxWindow* parent, const wxFont& initial, wxFont& chosen) {
    wxFontData data;
    data.SetInitialFont(initial);
    data.SetColour(*wxBLACK);
    wxFontDialog dialog(parent, data);
    if (dialog.ShowModal() != wxID_OK) return false;
    chosen = dialog.GetFontData().GetChosenFont();
    return true;
}

}  // namespace

// Returns the selector it replaces, so a caller can put it back later; an empty one brings the
// toolkit dialog back.
FileSelector set_file_selector(FileSelector selector) {
    FileSelector previous = file_selector;
    file_selector = std::move(selector);
    return previous;
}

ColourChooser set_colour_chooser(ColourChooser chooser) {
    ColourChooser previous = colour_chooser;
    colour_chooser = std::move(chooser);
    return previous;
}

FontChooser set_font_chooser(FontChooser chooser) {
    FontChooser previous = font_chooser;
    font_chooser = std::move(chooser);
    return previous;
}

// Tries the wanted folder, then the last one written to, then the home folder, which is returned
// without a check.
wxString writable_start_folder(const wxString& wanted) {
    if (writable_folder(wanted)) return wanted;
    if (writable_folder(last_written_folder)) return last_written_folder;
    return home_folder();
}

void forget_last_written_folder() { last_written_folder.clear(); }

wxString select_file(const FileRequest& request) {
    FileRequest r = request;
    const bool writes = (r.flags & wxFD_SAVE) != 0;
    // Only a save has its folder replaced; a file to open may well lie in a folder without write
    // permission.
    if (writes) r.dir = writable_start_folder(r.dir);
    shell_trace("chooser %s in %s", static_cast<const char*>(r.title.utf8_str()),
                static_cast<const char*>(r.dir.utf8_str()));
    const wxString chosen = file_selector ? file_selector(r) : toolkit_file_selector(r);
    // A cancelled chooser returns an empty name and must not wipe the remembered folder.
    if (writes && !chosen.empty()) last_written_folder = wxFileName(chosen).GetPath();
    return chosen;
}

wxString propose_print_file(wxPrintData& data) {
    wxFileName where = wxFileName::DirName(writable_start_folder(wxgen.default_dir));
    where.MakeAbsolute();
    const wxString folder = where.GetPath();
    // GetName drops folder and extension, so "/data/quartz.str" proposes "quartz".
    wxString name = wxFileName(wxString::FromUTF8(wxgen.file_name)).GetName();
    if (name.empty()) name = "kaldex";
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    // Without GTK print settings nothing is preset, and the proposal is carried by the returned
    // path alone.
    if (native && native->GetPrintConfig()) {
        gtk_print_settings_set(native->GetPrintConfig(), GTK_PRINT_SETTINGS_OUTPUT_DIR, folder.utf8_str());
        gtk_print_settings_set(native->GetPrintConfig(), GTK_PRINT_SETTINGS_OUTPUT_BASENAME, name.utf8_str());
    }
    return folder + "/" + name;
}

bool choose_colour(wxWindow* parent, int colour, int& chosen) {
    return colour_chooser ? colour_chooser(parent, colour, chosen)
                          : toolkit_colour_chooser(parent, colour, chosen);
}

bool choose_font(wxWindow* parent, const wxFont& initial, wxFont& chosen) {
    return font_chooser ? font_chooser(parent, initial, chosen)
                        : toolkit_font_chooser(parent, initial, chosen);
}

}  // namespace kaldex
