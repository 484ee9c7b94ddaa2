// "Save Graphics Window": the window's last picture as a PNG file or on the clipboard, exactly as
// the window shows it. The destination chosen last is offered again during the run.
#pragma once

class wxBitmap;
class wxWindow;

// The destination offered next: 0 ".PNG File", 1 "Clipboard".
int window_picture_destination();

// Ask for the destination; on OK remember it and write the picture there. A missing or empty
// bitmap refuses the command quietly.
void doscreentobitmap(wxWindow* parent, wxBitmap* bitmap);

// 0: ask for a PNG file and save the bitmap ("Raster File Write Failed" on failure); any other
// value: copy it to the clipboard (the X primary selection); "Failed writing to Clipboard" when
// the clipboard refuses it.
void wxscreenfile(int destination, wxBitmap* bitmap);

// What became of a picture handed to the clipboard.
enum class ClipboardResult { not_opened, refused, placed };
using ClipboardPlacer = ClipboardResult (*)(const wxBitmap& bitmap);

// Install the clipboard's stand-in (nullptr: the toolkit's clipboard); returns the previous one.
ClipboardPlacer set_clipboard_placer(ClipboardPlacer placer);
