// The window half shared by the two composition-plane editors: the title line, the "Type" radio
// box with Last and Next beside it, three index fields, and OK, Cancel and Help on the right.
#pragma once

#include "record_editor_window.h"
#include "twin_records.h"

class CplaneEditorWindow : public RecordEditorWindow {
public:
    const CplaneValues& members() const { return values; }

protected:
    // cartesian: real indices in 100 pixel wide fields, else integers in 60 pixel wide fields.
    explicit CplaneEditorWindow(bool cartesian)
        : RecordEditorWindow(planes, values, "composition plane"), planes(cartesian), values(cartesian) {}

    void wxDesignerfunc() override;
    // The indices, then the type.
    void bind_fields() override;
    bool acceptable() override { return values.acceptable(); }

    CplaneRecords planes;
    CplaneValues values;
};
