// The record editors' question before an edited record is dropped ("Save changes to current
// form?"), with the option never to be asked again.
#pragma once

#include "validialog.h"

// True: keep (save) the edited record; false: drop the changes. Answers true at once when the
// user chose to omit these questions.
bool dosavechanges(wxWindow* parent, const char* question);

// The "Save Changes" dialog: Yes (5100) and No (5101), and the check box 18483.
class Csavechange : public Validialog {
public:
    bool dodialog(wxWindow* parent, const char* question);

private:
    void wxDesignerfunc();

    bool omit = false;  // "In future, omit 'Save Changes' queries"
};
