// "Construct Molecule from Z-matrix": the Z-matrix table on ten screen rows with its editing
// commands, the orientation of the first atoms, .zmt files, and the converted positions shown in a
// listing window.
#pragma once

#include "dialogs/base/validialog.h"
#include "import/zmatrix.h"

class TextFrame;
class wxCheckBox;
class wxSpinEvent;
class wxTextCtrl;

// The results window and whether it is open; both outlive the dialog.
extern bool g_zmattxtopn;
extern TextFrame* g_zmattxtfrm;

class Czmatrix : public Validialog {
public:
    // Run the dialog; it has no OK button and returns false.
    bool dodialog(wxWindow* parent);
    // Create the window and its controls and show the table, without running it.
    bool create(wxWindow* parent);

    void wxDesignerfunc(wxWindow* panel, bool call_fit, bool set_sizer);

    // Screen -> table (true when the plane normal was reset); table -> screen; row numbers,
    // hidden columns of the first three rows and the selected row's box.
    bool getvals();
    void setvals();
    void drawdialog();

    virtual void onbutreplace(wxCommandEvent&) {}
    virtual void onbutadd(wxCommandEvent&) {}

    void onspinup(wxSpinEvent&);
    void onspindown(wxSpinEvent&);
    void onbutup(wxCommandEvent&);
    void onbutdown(wxCommandEvent&);
    void onbutinsert(wxCommandEvent&);
    void onbutdelete(wxCommandEvent&);
    void onbutread(wxCommandEvent&);
    void onbutwritez(wxCommandEvent&);
    void onbutshow(wxCommandEvent&);
    void onbutdef(wxCommandEvent&);
    void onbutclear(wxCommandEvent&);
    void onbutnumber(wxCommandEvent&);
    void onbutdone(wxCommandEvent&) {}
    void onbutwritec(wxCommandEvent&) {}

    ZmatScreen& screen() { return screen_; }
    wxTextCtrl* cell(int row, int column) { return cells_[row][column]; }

private:
    void show_table();  // setvals, drawdialog and repaint
    void show_orientation();
    int current_row() const { return screen_.first + screen_.selected; }
    void scroll_down();

    ZmatScreen screen_;
    wxCheckBox* numbers_[zmat_screen_rows] = {};
    wxTextCtrl* cells_[zmat_screen_rows][8] = {};
    wxTextCtrl* orientation_[9] = {};

    wxDECLARE_EVENT_TABLE();
};
