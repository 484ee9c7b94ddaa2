// A confirmation with a Help button: the Settings menu asks its file questions with it.
#pragma once

#include "validialog.h"

class Chelpdialog : public Validialog {
public:
    // Show text with Help, Cancel and OK under an empty caption; true for OK.
    bool dodialog(wxWindow* parent, const char* text, const char* key);

private:
    void wxDesignerfunc(const wxString& text);
};
