// "Composition Plane Data": the record editor of one composition plane with integer indices.
#pragma once

#include "record_editor_window.h"
#include "twin_records.h"

class Ccpdat : public RecordEditorWindow {
public:
    Ccpdat() : RecordEditorWindow(planes, values, "composition plane") {}

    // Edit composition plane n; isnew 1 when the caller has just appended it. True on OK.
    bool dodialog(int n, int isnew, wxWindow* parent);

    const CplaneValues& members() const { return values; }

private:
    void wxDesignerfunc() override;
    void bind_fields() override;
    bool acceptable() override { return values.acceptable(); }

    CplaneRecords planes{false};
    CplaneValues values{false};
};
