/*
 * Checks the scripted seam that stands in for the user, and the number format the tests run under.
 * A seam takes over prompts while it lives, answers from its script and turns both unscripted and
 * unused prompts into test failures. The locale tests confirm that numbers keep the decimal point
 * even when the environment asks for a comma.
 */
#include "scripted_seam.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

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
    // Leaving the block destroys the seam, which must reinstate the one that was active before it.
    EXPECT_EQ(&kaldex::user_seam(), outer);
}

TEST(UserSeam, AScriptedPromptThatNeverComesFailsTheTest) {
    // The unused prompt is reported only when the seam is destroyed, so the seam has to live
    // inside the macro's statement.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedSeam seam;
            seam.expect("Save?", "Message", wxYES);
            seam.expect("Never shown", "Message");
            EXPECT_EQ(kaldex::ask("Save?", "Message", wxYES_NO), wxYES);
        },
        "scripted prompt never came [Message] Never shown");
}

TEST(UserSeam, APromptThatWasNotScriptedFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedSeam seam;
            EXPECT_EQ(kaldex::ask("Save?", "Message", wxYES_NO), wxNO);
        },
        "unexpected prompt [Message] Save?");
    // The macro accepts exactly one failure, so the mismatched prompt must also use up the "Save?"
    // entry; otherwise the seam's destruction would report a second.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedSeam seam;
            seam.expect("Save?", "Message");
            kaldex::ask("Quit?", "Message");
        },
        "Quit?");
}

TEST(UserSeam, NumbersKeepTheDecimalPointUnderAnyLocale) {
    // The test main took the locale from the environment and then set LC_NUMERIC "C".
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", 1.5);
    EXPECT_STREQ(text, "1.50");
    EXPECT_DOUBLE_EQ(std::strtod("2.25", nullptr), 2.25);
}

TEST(UserSeam, TheLocaleOfTheEnvironmentIsReallyInForce) {
    // The decimal-comma run is worth something only when its locale exists on this machine.
    const char* wanted = std::getenv("LC_ALL");
    if (wanted == nullptr || *wanted == '\0') GTEST_SKIP() << "LC_ALL not set";
    // Copied into a string because a later setlocale call may overwrite the returned storage.
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, ""), nullptr) << "locale " << wanted << " is not installed";
    const std::string point = std::localeconv()->decimal_point;
    std::setlocale(LC_NUMERIC, numeric.c_str());
    if (std::string(wanted).rfind("de_DE", 0) == 0) EXPECT_EQ(point, ",");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}
