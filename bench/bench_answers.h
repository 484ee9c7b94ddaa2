// What the benchmarks answer in place of the user: every message OK (counted), no busy cursor, no
// bell; an import's options accepted, its file given, the first or the last data set chosen.
#pragma once

#include <string>

#include "import_frame.h"
#include "user_seam.h"
#include "wxgen.h"

class QuietSeam : public kaldex::UserSeam {
public:
    int message(const std::string&, const std::string&, long) override {
        ++messages;
        return wxOK;
    }
    void busy(bool) override {}
    void bell() override {}
    int messages = 0;
};

class ScriptedImport : public kaldex::ImportChoices {
public:
    std::string path;
    bool last_data_set = false;
    bool import_options() override { return true; }
    bool choose_import_file(const std::string&, const std::string&, const std::string&, std::string& chosen) override {
        chosen = path;
        return true;
    }
    int choose_data_set() override { return last_data_set ? wxgen.ndata_sets : 1; }
};
