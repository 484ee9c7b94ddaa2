// An import whose options are taken as they stand and whose file chooser gives one path.
#pragma once

#include <string>
#include <utility>

#include "import/import_frame.h"

namespace app_test {

class OneFileImport : public kaldex::ImportChoices {
public:
    explicit OneFileImport(std::string path) : path_(std::move(path)), previous_(kaldex::set_import_choices(this)) {}
    ~OneFileImport() override { kaldex::set_import_choices(previous_); }
    OneFileImport(const OneFileImport&) = delete;
    OneFileImport& operator=(const OneFileImport&) = delete;
    bool import_options() override { return true; }
    bool choose_import_file(const std::string&, const std::string&, const std::string&, std::string& p) override {
        p = path_;
        return true;
    }
    int choose_data_set() override { return 1; }

private:
    std::string path_;
    kaldex::ImportChoices* previous_;
};

}  // namespace app_test
