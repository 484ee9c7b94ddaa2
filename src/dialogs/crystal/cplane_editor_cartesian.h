// "Composition Plane (Cartesian)": the record editor of one composition plane with a real normal.
#pragma once

#include "record_editor_window.h"
#include "twin_records.h"

class Qcpdat : public RecordEditorWindow {
public:
    Qcpdat() : RecordEditorWindow(planes, values, "composition plane") {}

    // Edit composition plane n; isnew 1 when the caller has just appended it. True on OK.
    bool dodialog(int n, int isnew, wxWindow* parent);

    const CplaneValues& members() const { return values; }

private:
    void wxDesignerfunc() override;
    void bind_fields() override;
    bool acceptable() override { return values.acceptable(); }

    CplaneRecords planes{true};
    CplaneValues values{true};
};
