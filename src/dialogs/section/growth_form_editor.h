// The window shared by the two editors of a form's growth-rate parameters (the exponential rate
// law and the growth intervals): one input form at a time, stepping through all forms of all
// crystals with "Last Form" and "Next Form", asking before a changed form is left.
#pragma once

#include <initializer_list>
#include <string>

#include "validialog.h"

class wxSizer;

// "Form no. %d - (%d %d %d)", or with the real indices in Cartesian mode.
std::string growth_form_label(int n);

class GrowthFormEditor : public Validialog {
public:
    void OnClickedButlast(wxCommandEvent& event);
    void OnClickedButnext(wxCommandEvent& event);

    // The label of the form shown.
    void setup();
    int form() const { return form_; }

protected:
    // Edit form n; true when closed with OK (the form shown is then stored).
    bool run(int n, wxWindow* parent, const char* caption, const char* help_key);

    // The form's values into the members, the members compared with and stored into form n.
    virtual void load(int n) = 0;
    virtual bool differs(int n) const = 0;
    virtual void store(int n) = 0;
    // The rows of the dialog between the top row and the step buttons, and their bindings.
    virtual void build_rows(wxSizer* column) = 0;
    virtual void bind_rows() = 0;
    // Width of the step buttons and the gap between them.
    virtual int step_width() const = 0;
    virtual int step_gap() const = 0;
    // The rate-law editor moves the list selection along with the form.
    virtual bool moves_selection() const = 0;

    // The top row: the form label width wide, then the buttons given by id (Help, Cancel, OK).
    wxSizer* label_row(int width, std::initializer_list<int> buttons);

private:
    void wxDesignerfunc();
    void step(int delta);

    int form_ = 1;

    wxDECLARE_EVENT_TABLE();
};
