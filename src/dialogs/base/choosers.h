// The toolkit's file, colour and font choosers behind small replaceable functions, so that the
// dialogs that use them can be driven by tests.
#pragma once

#include <wx/font.h>
#include <wx/string.h>

#include <functional>

class wxPrintData;
class wxWindow;

namespace kaldex {

// What the file selector is asked for.
struct FileRequest {
    wxString title;
    wxString dir;
    wxString name;
    wxString ext;
    wxString filter;
    int flags = 0;  // wxFD_OPEN, or wxFD_SAVE | wxFD_OVERWRITE_PROMPT
};
// Returns the chosen path, empty when cancelled.
using FileSelector = std::function<wxString(const FileRequest&)>;
// Colour chooser: starts at the colour number, puts the choice into chosen; false when cancelled.
using ColourChooser = std::function<bool(wxWindow* parent, int colour, int& chosen)>;
// Font chooser: starts at initial, puts the choice into chosen; false when cancelled.
using FontChooser = std::function<bool(wxWindow* parent, const wxFont& initial, wxFont& chosen)>;

// Each setter installs a replacement (an empty function restores the toolkit's chooser) and
// returns the one it replaced.
FileSelector set_file_selector(FileSelector selector);
ColourChooser set_colour_chooser(ColourChooser chooser);
FontChooser set_font_chooser(FontChooser chooser);

// Show the file selector. A request that names a file to write starts in a folder the user may
// write (writable_start_folder); a chosen file to write makes its folder the next one proposed.
wxString select_file(const FileRequest& request);

// The folder a chooser that writes starts in: wanted when the user may write there, else the
// folder of the last file chosen for writing, else the home folder. The program's own folder and
// the folders inside it belong to the installation and are never proposed for writing.
wxString writable_start_folder(const wxString& wanted);

// Forget the folder of the last file chosen for writing (a fresh start).
void forget_last_written_folder();

// Let the print dialog's print-to-file propose a file named after the data file in a folder the
// user may write, instead of "output" in the working folder; the folder and name proposed (the
// toolkit adds the extension).
wxString propose_print_file(wxPrintData& data);
bool choose_colour(wxWindow* parent, int colour, int& chosen);
bool choose_font(wxWindow* parent, const wxFont& initial, wxFont& chosen);

}  // namespace kaldex
