// "Twin Operator (Cartesian)": the record editor of one twin operator with a real direction.
#pragma once

#include "record_editor_window.h"
#include "twin_records.h"

class Qtopdat : public RecordEditorWindow {
public:
    Qtopdat() : RecordEditorWindow(twins, values, "twin operator") {}

    // Edit twin operator n; isnew 1 when the caller has just appended it. True on OK.
    bool dodialog(int n, int isnew, wxWindow* parent);

    const TwinValues& members() const { return values; }

private:
    void wxDesignerfunc() override;
    void bind_fields() override;
    bool acceptable() override { return values.acceptable(editor.recno()); }

    TwinRecords twins{true};
    TwinValues values{true};
};
