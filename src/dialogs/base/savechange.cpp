/*
 * Asks whether an edited record is to be kept, unless the user has switched such questions off.
 * The free function checks the switch in wxgen first and only then builds the dialog on the stack.
 * The dialog creates its controls, puts the caller's question in place of the placeholder, runs
 * modally and writes the check box back to wxgen.
 */
#include "savechange.h"

#include "model/blocks.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr int id_question = 18500;
constexpr int id_omit = 18483;

// Sets the width the dialog is fitted to; the real question replaces it before it is shown.
const char* const question_placeholder = "Save the changes made to this record up to now?";
static_assert(sizeof("Save the changes made to this record up to now?") - 1 == 47,
              "the placeholder is 47 characters long");

}  // namespace

bool dosavechanges(wxWindow* parent, const char* question) {
    // With the questions omitted the answer is yes, so the edits are kept.
    if (wxgen.omit_save_queries != 0) return true;
    Csavechange dialog;
    return dialog.dodialog(parent, question);
}

void Csavechange::wxDesignerfunc() {
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(60, 10, 0, wxALIGN_CENTER_VERTICAL, 2);
    buttons->Add(new wxButton(this, id_dialog_help, "Help", wxDefaultPosition, standard_button_size()),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    buttons->Add(new wxButton(this, id_dialog_cancel, "No", wxDefaultPosition, standard_button_size()),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    buttons->Add(new wxButton(this, id_dialog_ok, "Yes", wxDefaultPosition, standard_button_size()),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);

    column->Add(new wxStaticText(this, id_question, question_placeholder), 0,
                wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(new wxCheckBox(this, id_omit, "In future, omit 'Save Changes' queries"), 0,
                wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // Fit measures the items in the sizer, so it has to follow the last Add.
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

bool Csavechange::dodialog(wxWindow* parent, const char* question) {
    omit = wxgen.omit_save_queries != 0;
    // A failed set-up gives the same answer as No and leaves the omit setting as it was.
    if (!initvalidialog(parent, this, "Save Changes", "STR_SAVECHANGES")) return false;
    // The controls must exist before the next two calls refer to them by id.
    wxDesignerfunc();
    DDX_Check(id_omit, omit);
    SetDlgItemText(id_question, question);
    const int code = MyShowModal();
    // The box reaches omit only through the transfer of Yes: a tick counts only with Yes.
    wxgen.omit_save_queries = omit ? 1 : 0;
    return code == id_dialog_ok;
}
