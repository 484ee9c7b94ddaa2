// The numeric field validators: what they read, what they show, and their messages on OK.
#include "gui_test_env.h"

#include "scripted_seam.h"
#include "validators.h"
#include "validialog.h"

#include <wx/textctrl.h>

#include <cmath>

namespace {

using kaldex::parse_double_field;
using kaldex::parse_float_field;
using kaldex::parse_int_field;

// The value counts only where ok is true; for refused texts it is a filler.
struct IntCase {
    const char* text;
    bool ok;
    int value;
};

// Plus signs, spaces, decimal points and exponents are refused, and so is trailing text. The
// largest int, 2147483647, is read, while 2147483648 is refused rather than wrapped round.
TEST(IntField, ReadsDigitsWithOneLeadingMinusOnly) {
    const IntCase cases[] = {
        {"007", true, 7},     {"-0", true, 0},     {"-12", true, -12},  {"2147483647", true, 2147483647},
        {"+3", false, 0},     {" 3", false, 0},    {"3 ", false, 0},    {"3.0", false, 0},
        {"3.", false, 0},     {"1e3", false, 0},   {"-", false, 0},     {"--5", false, 0},
        {"", false, 0},       {"1-2", false, 0},   {"12a", false, 0},   {"2147483648", false, 0},
        {"-99999999999999999999999", false, 0},
    };
    for (const IntCase& c : cases) {
        // The start value -777 occurs in no case, so it shows whether a refused text left the
        // variable alone.
        int value = -777;
        EXPECT_EQ(parse_int_field(c.text, value), c.ok) << "'" << c.text << "'";
        EXPECT_EQ(value, c.ok ? c.value : -777) << "'" << c.text << "'";
    }
}

// The expected value is held as a double and narrowed for the float check, so one table serves
// both parsers.
struct RealCase {
    const char* text;
    bool ok;
    double value;
};

// Unlike the int field, leading space is skipped and reading stops at the first character that
// does not fit: "12abc" gives 12, and "1,5" gives 1 because the comma ends the number. A result
// that is not finite, such as that of "1e999", is refused.
TEST(RealField, ReadsWhatScanfReadsAndOnlyFiniteNumbers) {
    const RealCase cases[] = {
        {" 3", true, 3.0},    {"1e3", true, 1000.0}, {"12abc", true, 12.0}, {"2.5 cm", true, 2.5},
        {"1,5", true, 1.0},   {"-0.25", true, -0.25}, {"abc", false, 0},    {"", false, 0},
        {"nan", false, 0},    {"inf", false, 0},      {"1e999", false, 0},  {"-", false, 0},
    };
    for (const RealCase& c : cases) {
        double d = -777.0;
        EXPECT_EQ(parse_double_field(c.text, d), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_DOUBLE_EQ(d, c.value) << "'" << c.text << "'";
        }
        float f = -777.0f;
        EXPECT_EQ(parse_float_field(c.text, f), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_FLOAT_EQ(f, static_cast<float>(c.value)) << "'" << c.text << "'";
        }
    }
    // The largest float is about 3.4e38, so 1e39 fits a double but not a float and must be refused
    // here.
    float f = 0;
    EXPECT_FALSE(parse_float_field("1e39", f)) << "beyond float";
}

// Six digits lose information: 1234567 is shown as 1.23457e+06, which reads back as 1234570. The
// exact value therefore has to be kept apart from the shown text.
TEST(RealField, ShownWithSixSignificantDigits) {
    EXPECT_EQ(kaldex::format_real_field(1234567.0), "1.23457e+06");
    EXPECT_EQ(kaldex::format_real_field(0.00005), "5e-05");
    EXPECT_EQ(kaldex::format_real_field(0.1), "0.1");
    EXPECT_EQ(kaldex::format_int_field(-42), "-42");
}

// A dialog with one int field (0..255) and one double field (-1..1), driven without running it.
class FieldDialog : public Validialog {
public:
    // The controls are made before the bindings, which look them up by id. The final transfer is
    // needed because binding a text field does not fill it.
    FieldDialog() {
        initvalidialog(nullptr, this, "fields", "STR_TEST");
        int_field = new wxTextCtrl(this, 100);
        real_field = new wxTextCtrl(this, 101);
        float_field = new wxTextCtrl(this, 102);
        DDX_Text(100, number, true, 0, 255);
        DDX_Text(101, real, true, -1.0, 1.0);
        // The third argument switches the range check off, so the limits 0 and 0 have no effect on
        // this field.
        DDX_Text(102, single, false, 0.0f, 0.0f);
        TransferDataToWindow();
    }
    int number = 5;
    double real = 0.5;
    float single = 2.5f;
    wxTextCtrl* int_field;
    wxTextCtrl* real_field;
    wxTextCtrl* float_field;
};

// Text events travel from a field up to the dialog, so one handler there counts those of all three
// fields. Showing a value must not look like typing. It does not check limits either: -3 is shown
// although the field allows 0 to 255.
TEST(Validator, ShowsTheVariablesWithoutTextEvents) {
    FieldDialog dialog;
    int events = 0;
    dialog.Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++events; });
    dialog.number = -3;
    dialog.real = 1e-5;
    dialog.TransferDataToWindow();
    EXPECT_EQ(dialog.int_field->GetValue(), "-3");
    EXPECT_EQ(dialog.real_field->GetValue(), "1e-05");
    EXPECT_EQ(dialog.float_field->GetValue(), "2.5");
    EXPECT_EQ(events, 0);
}

struct RangeCase {
    const char* int_text;
    const char* real_text;
    const char* message;  // empty: accepted
    const char* caption;
};

// The limits themselves are accepted, as the first two rows show. In the rows where the real field
// is refused the int field holds a valid 7, so the message seen is the one for the real field.
TEST(Validator, RefusesUnreadableAndOutOfRangeWithItsMessage) {
    const RangeCase cases[] = {
        {"0", "-1", "", ""},
        {"255", "1", "", ""},
        {"256", "0", "Value of 256 is higher than limit of 255", "Error retrieving integer from input box"},
        {"-1", "0", "Value of -1 is lower than limit of 0", "Error retrieving integer from input box"},
        {"", "0", "'' is invalid", "Error retrieving integer from input box"},
        {"3.", "0", "'3.' is invalid", "Error retrieving integer from input box"},
        {"7", "1.5", "Value of 1.5 is higher than limit of 1", "Error retrieving number from input box"},
        {"7", "x", "'x' is invalid", "Error retrieving number from input box"},
    };
    for (const RangeCase& c : cases) {
        // A new dialog for each case keeps earlier edits from counting as typed text in the next
        // one.
        FieldDialog dialog;
        kaldex::test::ScriptedSeam seam;
        // For accepted cases nothing is scripted, so no message is expected.
        if (*c.message) seam.expect(c.message, c.caption, wxOK);
        dialog.int_field->SetValue(c.int_text);
        dialog.real_field->SetValue(c.real_text);
        EXPECT_EQ(dialog.Validate(), *c.message == '\0') << c.int_text << " / " << c.real_text;
        EXPECT_TRUE(seam.done()) << c.message;
    }
}

// -1e30 lies far outside the 0 and 0 given as limits, and it still passes and is read back.
TEST(Validator, RangeCheckOffAcceptsAnyNumber) {
    FieldDialog dialog;
    dialog.float_field->SetValue("-1e30");
    EXPECT_TRUE(dialog.Validate());
    EXPECT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_FLOAT_EQ(dialog.single, -1e30f);
}

TEST(Validator, AnOverlongTextIsQuotedShortened) {
    FieldDialog dialog;
    kaldex::test::ScriptedSeam seam;
    // Any message is let through here, so its text is compared afterwards from what the seam
    // recorded.
    seam.allow_any(wxOK);
    dialog.int_field->SetValue(wxString('9', 5000) + "x");
    EXPECT_FALSE(dialog.Validate());
    ASSERT_EQ(seam.seen().size(), 1u);
    const std::string& text = seam.seen()[0].text;
    // Of the 5001 characters typed, the message quotes the first 255 and puts dots for the rest.
    EXPECT_EQ(text, "'" + std::string(255, '9') + "...' is invalid");
    EXPECT_EQ(dialog.number, 5);
}

// The field shows 0.123457 but must give back 0.123456789. As long as the text is unedited, the
// value that was shown is returned instead of the number the text would read as.
TEST(Validator, UneditedRealKeepsItsExactValue) {
    FieldDialog dialog;
    dialog.real = 0.123456789;
    dialog.single = 1234567.0f;
    dialog.TransferDataToWindow();
    EXPECT_EQ(dialog.real_field->GetValue(), "0.123457");
    ASSERT_TRUE(dialog.Validate());
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.real, 0.123456789);
    EXPECT_EQ(dialog.single, 1234567.0f);
    // What comes back is what the field showed, also when the variable changed meanwhile.
    dialog.real = 0.9;
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.real, 0.123456789);
    // Edited: the typed text counts.
    dialog.real_field->SetValue("0.25");
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.real, 0.25);
}

// Values the program set (a corrected distance, a setting scaled with the crystal) lie outside
// the limits of what is typed: untouched, OK takes them and gives each back bit for bit.
TEST(Validator, UntouchedProgramValuesPassOutsideTheLimitsAndComeBackExact) {
    // Several of these look harmless once rounded: -1.0000001 is shown as -1 and 1.00000049 as 1,
    // though both lie outside -1 to 1. The last, 2/3, is within the limits but cannot be recovered
    // from its six digits.
    struct Case {
        int number;
        double real;
    } cases[] = {
        {256, 5000.123456789},       {-1, -1.0000001},  // "-1" shown, the value below the limit
        {2147483647, 1e-5},          {300, -1e300},
        {1000000, 1.00000049},       {0, 2.0 / 3.0},
    };
    for (const Case& c : cases) {
        FieldDialog dialog;
        kaldex::test::ScriptedSeam seam;  // no message expected
        dialog.number = c.number;
        dialog.real = c.real;
        dialog.single = 5000.123f;
        dialog.TransferDataToWindow();
        // The variables are overwritten after being shown, so the expected values can only come
        // back through the fields.
        dialog.number = 7, dialog.real = 0.0, dialog.single = 0.0f;
        EXPECT_TRUE(dialog.Validate()) << c.number << " / " << c.real;
        ASSERT_TRUE(dialog.TransferDataFromWindow());
        EXPECT_EQ(dialog.number, c.number);
        EXPECT_EQ(dialog.real, c.real);
        EXPECT_EQ(dialog.single, 5000.123f);
        EXPECT_TRUE(seam.done());
    }
}

// A typed number keeps its check, also when the dialog read it back and showed it again (a colour
// pick in between), and typing the shown text again does not lift it.
TEST(Validator, TypedNumbersOutsideTheLimitsAreStillRefused) {
    FieldDialog dialog;
    dialog.real = 5000.123456789;
    dialog.TransferDataToWindow();
    kaldex::test::ScriptedSeam seam;
    // One message for each refused Validate call below, in that order: 256 as typed, 256 after
    // being read back and shown again, then 1.5.
    seam.expect("Value of 256 is higher than limit of 255", "Error retrieving integer from input box", wxOK);
    seam.expect("Value of 256 is higher than limit of 255", "Error retrieving integer from input box", wxOK);
    seam.expect("Value of 1.5 is higher than limit of 1", "Error retrieving number from input box", wxOK);
    dialog.int_field->SetValue("256");
    EXPECT_FALSE(dialog.Validate());
    // A plain transfer does not check limits, so 256 reaches the variable. Showing it again must
    // not turn it into an untouched program value.
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    dialog.TransferDataToWindow();
    EXPECT_EQ(dialog.int_field->GetValue(), "256");
    EXPECT_FALSE(dialog.Validate()) << "shown again after a read-back";
    // The int field has to be valid first, or its message would come in place of the one for 1.5.
    dialog.int_field->SetValue("5");
    dialog.real_field->SetValue("1.5");
    EXPECT_FALSE(dialog.Validate());
    // 5000.123456789 was shown as 5000.12. Typing exactly that text counts as no edit, so the
    // limits are not applied and the full value comes back.
    dialog.real_field->SetValue("5000.12");
    EXPECT_TRUE(dialog.Validate()) << "the shown text, typed again, is the untouched value";
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.real, 5000.123456789);
    EXPECT_TRUE(seam.done());
}

// Fields are read in order: "abc" in the first stops the transfer, so the valid -0.75 in the
// second is not stored until the first can be read.
TEST(Validator, PlainTransferStopsAtTheFirstUnreadableField) {
    FieldDialog dialog;
    dialog.int_field->SetValue("abc");
    dialog.real_field->SetValue("-0.75");
    EXPECT_FALSE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.number, 5);
    EXPECT_EQ(dialog.real, 0.5) << "fields after the bad one stay unread";
    // Without validation the limits play no part.
    dialog.int_field->SetValue("999");
    EXPECT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.number, 999);
    EXPECT_EQ(dialog.real, -0.75);
}

// A button is given the id that the text binding looks for. Its validator then refuses all three
// operations and leaves the variable at 3.
TEST(Validator, OnAnythingButATextFieldItFails) {
    Validialog dialog;
    dialog.initvalidialog(nullptr, &dialog, "x", "STR_X");
    auto* button = new wxButton(&dialog, 100, "b");
    int value = 3;
    dialog.DDX_Text(100, value, false, 0, 0);
    EXPECT_FALSE(button->GetValidator()->TransferToWindow());
    EXPECT_FALSE(button->GetValidator()->TransferFromWindow());
    EXPECT_FALSE(button->GetValidator()->Validate(&dialog));
    EXPECT_EQ(value, 3);
}

// The text "9" would be readable in an enabled field, so the failure comes from the disabled state
// alone, and the variable keeps its 5.
TEST(Validator, ADisabledFieldIsUnreadable) {
    FieldDialog dialog;
    dialog.int_field->SetValue("9");
    dialog.int_field->Disable();
    EXPECT_FALSE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.number, 5);
}

}  // namespace
