#include "scripted_seam.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

using kaldex::test::ScriptedSeam;

TEST(UserSeam, ScriptedAnswersAndRestoresPrevious) {
    kaldex::UserSeam* outer = &kaldex::user_seam();
    {
        ScriptedSeam seam;
        seam.expect("Save?", "Message", wxNO);
        EXPECT_EQ(kaldex::ask("Save?", "Message", wxYES_NO), wxNO);
        kaldex::bell();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(seam.bells(), 1);
    }
    EXPECT_EQ(&kaldex::user_seam(), outer);
}

TEST(UserSeam, NumbersKeepTheDecimalPointUnderAnyLocale) {
    // The test main took the locale from the environment and then set LC_NUMERIC "C".
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", 1.5);
    EXPECT_STREQ(text, "1.50");
    EXPECT_DOUBLE_EQ(std::strtod("2.25", nullptr), 2.25);
}
