// Writing the records of the settings files.
#include "settings_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace settings_text_test_file {
namespace {

// The conversions exact_format knows are written as printf writes them, a real with the digits
// that read back; one it does not know would take its argument as another type, which the
// compiler's format check lets pass: it is refused in every build.
TEST(SettingsText, ExactFormatWritesWhatItKnowsAndRefusesTheRest) {
    EXPECT_EQ(settings_util::exact_format("%5d|%-4s|%08lX|%4u|%c|%%|%.2f|%f", 42, "ab", 0xABCDEFul, 7u, 'x', 0.5,
                                          125.66370614359172),
              "   42|ab  |00ABCDEF|   7|x|%|0.50|125.66370614359172");
    const std::size_t count = 3;
    const int width = 4;
    EXPECT_THROW(settings_util::exact_format("%zu", count), std::invalid_argument);
    EXPECT_THROW(settings_util::exact_format("%*d", width, 3), std::invalid_argument);
    EXPECT_THROW(settings_util::exact_format("%.*f", width, 0.5), std::invalid_argument);
    EXPECT_THROW(settings_util::exact_format("%hd", static_cast<short>(3)), std::invalid_argument);
    EXPECT_THROW(settings_util::exact_format("%lld", 3ll), std::invalid_argument);
    EXPECT_THROW(settings_util::exact_format("%d %", 3), std::invalid_argument);
}

}  // namespace
}  // namespace settings_text_test_file
