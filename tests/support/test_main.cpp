// Test entry point: takes the locale from the environment (a decimal-comma run must pass too),
// then sets the numeric locale as the program does, and makes any unscripted prompt a failure.
#include "scripted_seam.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

class FailingSeam : public kaldex::UserSeam {
public:
    int message(const std::string& text, const std::string& caption, long style) override {
        ADD_FAILURE() << "unexpected prompt [" << caption << "] " << text;
        return (style & wxYES_NO) ? wxNO : wxOK;
    }
    void busy(bool) override {}
    void bell() override {}
};

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    kaldex::use_c_numeric_locale();
    static FailingSeam failing;
    kaldex::set_user_seam(&failing);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
