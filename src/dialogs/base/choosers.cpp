#include "choosers.h"

#include "drawing/colour_gui.h"

#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>

namespace kaldex {
namespace {

FileSelector file_selector;
ColourChooser colour_chooser;
FontChooser font_chooser;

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

wxString select_file(const FileRequest& request) {
    return file_selector ? file_selector(request) : toolkit_file_selector(request);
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
