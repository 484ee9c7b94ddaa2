// "Striation Data": the record editor of one striation.
#pragma once

#include "record_editor_window.h"
#include "striation_records.h"

class CStriate : public RecordEditorWindow {
public:
    CStriate() : RecordEditorWindow(striations, values, "striation") {}

    // Edit striation n; isnew 1 when the caller has just appended it. True on OK.
    bool dodialog(int n, int isnew, wxWindow* parent);

    const StriationValues& members() const { return values; }

private:
    void wxDesignerfunc() override;
    void bind_fields() override;
    bool acceptable() override { return values.acceptable(); }

    StriationRecords striations;
    StriationValues values;
};
