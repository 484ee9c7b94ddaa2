/*
 * Offers a PNG file or the clipboard in a small modal dialog and sends the given bitmap to the
 * chosen one. doscreentobitmap keeps the choice in the file-level jcurs and hands it to
 * wxscreenfile, which can also be called directly and then leaves jcurs alone. The clipboard route
 * runs through the clipboard_placer pointer, so that step can be swapped without touching the
 * dialog.
 */
#include "window_picture_dialog.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/radiobox.h>

#include "dialogs/base/filechooser.h"
#include "raster_output.h"
#include "model/user_seam.h"

namespace {

int jcurs = 0;

// The bitmap on the clipboard, for Ctrl+V in other programs, and on the X primary selection,
// for a middle-button paste. The clipboard is left on its ordinary selection afterwards.
ClipboardResult place_on_clipboard(const wxBitmap& bitmap) {
    wxClipboard* clipboard = wxTheClipboard;
    bool opened = false;
    bool placed = true;
    for (const bool primary : {false, true}) {
        clipboard->UsePrimarySelection(primary);
        // A selection that will not open is skipped; not_opened is returned only when both fail to
        // open.
        if (!clipboard->Open()) continue;
        opened = true;
        // SetData stands left of && so that the second selection is still filled after the first
        // refused; one refusal is enough to make the result refused. The clipboard owns the data
        // object from here on, so it must not be deleted.
        placed = clipboard->SetData(new wxBitmapDataObject(bitmap)) && placed;
        clipboard->Close();
    }
    clipboard->UsePrimarySelection(false);
    if (!opened) return ClipboardResult::not_opened;
    return placed ? ClipboardResult::placed : ClipboardResult::refused;
}

ClipboardPlacer clipboard_placer = place_on_clipboard;

class WindowPictureDialog : public wxDialog {
public:
    explicit WindowPictureDialog(wxWindow* parent)
        : wxDialog(parent, wxID_ANY, "Save Graphics Window", wxPoint(20, 20), wxSize(280, 120), wxDEFAULT_DIALOG_STYLE,
                   "dialog") {
        new wxButton(this, wxID_OK, "OK", wxPoint(210, 10), wxSize(60, 20));
        new wxButton(this, wxID_CANCEL, "Cancel", wxPoint(210, 40), wxSize(60, 20));
        const wxString choices[] = {".PNG File", "Clipboard"};
        // One choice under the other.
        destination = new wxRadioBox(this, wxID_ANY, "Destination", wxPoint(20, 20), wxDefaultSize, 2, choices, 1,
                                     wxRA_SPECIFY_COLS);
        destination->SetSelection(jcurs);
        SetAffirmativeId(wxID_OK);
    }
    wxRadioBox* destination;
};

}  // namespace

int window_picture_destination() { return jcurs; }

void doscreentobitmap(wxWindow* parent, wxBitmap* bitmap) {
    if (!bitmap || !bitmap->IsOk()) return;
    WindowPictureDialog dialog(parent);
    if (dialog.ShowModal() != wxID_OK) return;
    // Anything but row 1, no selection included, becomes 0, which keeps jcurs a valid row for the
    // next dialog. It is set before writing, so the choice stays even if the file chooser is then
    // cancelled.
    jcurs = dialog.destination->GetSelection() == 1 ? 1 : 0;
    wxscreenfile(jcurs, bitmap);
}

void wxscreenfile(int destination, wxBitmap* bitmap) {
    if (!bitmap || !bitmap->IsOk()) return;
    if (destination == 0) {
        std::string path;
        if (!getfilename(choose_to_write, "Write a raster file", "png", "PNG File", path)) return;
        save_picture_file(bitmap->ConvertToImage(), wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
        return;
    }
    // A clipboard that cannot be opened is passed over without a word.
    if (clipboard_placer(*bitmap) == ClipboardResult::refused) kaldex::ask("Failed writing to Clipboard", "Error", wxOK);
}

ClipboardPlacer set_clipboard_placer(ClipboardPlacer placer) {
    const ClipboardPlacer previous = clipboard_placer;
    // A null placer falls back to place_on_clipboard, so the pointer is never null and
    // wxscreenfile calls it unchecked.
    clipboard_placer = placer ? placer : place_on_clipboard;
    return previous;
}
