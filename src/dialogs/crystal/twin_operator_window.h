// The window half shared by the two twin operator editors: the title line with Last and Next,
// the operation type with the angle, three index fields, and in the standard mode the parent.
#pragma once

#include "record_editor_window.h"
#include "twin_records.h"

class TwinOperatorWindow : public RecordEditorWindow {
public:
    const TwinValues& members() const { return values; }

protected:
    // cartesian: real indices in 100 pixel wide fields and no parent field; else integers in
    // 60 pixel wide fields and the parent.
    explicit TwinOperatorWindow(bool cartesian)
        : RecordEditorWindow(twins, values, "twin operator"), twins(cartesian), values(cartesian) {}

    void wxDesignerfunc() override;
    bool acceptable() override { return values.acceptable(editor.recno()); }

    static constexpr int id_type = 6092;
    static constexpr int id_angle = 6019;
    static constexpr int id_index[3] = {6036, 6037, 6039};
    static constexpr int id_parent = 6188;

    TwinRecords twins;
    TwinValues values;
};
