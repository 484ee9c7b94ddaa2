/*
 * Converts between numbers and the text of input fields, and reports unreadable or out-of-range
 * input. The parse functions leave the caller's value alone on failure. The validator template
 * remembers both the number it put into a field and the text that stood for it. While that text is
 * unchanged, the remembered number goes back instead of the one read from the text, so digits lost
 * in display are not lost in the setting. Validate and TransferFromWindow each read the field anew
 * through Convertval.
 */
#include "validators.h"

#include "model/user_seam.h"

#include <wx/intl.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kaldex {

namespace {

// A message quotes at most this much of the field, so that a pasted novel still gives a
// readable box.
constexpr size_t quoted_text_limit = 255;

const char* const int_caption = "Error retrieving integer from input box";
const char* const real_caption = "Error retrieving number from input box";

}  // namespace

// Takes digits with an optional minus in front and nothing else: "-12" is read, while "+5", " 5"
// and "1.5" are refused.
bool parse_int_field(const wxString& text, int& value) {
    if (text.empty()) return false;
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        const bool digit = c >= '0' && c <= '9';
        const bool leading_minus = c == '-' && i == 0;
        if (!digit && !leading_minus) return false;  // a point fails here too
    }
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // strtoll sets errno on overflow but does not clear it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long long number = std::strtoll(utf8.data(), &end, 10);
    if (end == utf8.data() || *end != '\0') return false;  // "-" alone
    // A number beyond the int range is not readable as an int.
    if (errno == ERANGE || number < INT_MIN || number > INT_MAX) return false;
    value = static_cast<int>(number);
    return true;
}

bool parse_double_field(const wxString& text, double& value) {
    if (text.empty()) return false;
    double number = 0.0;
    // Reads the number at the start and ignores what follows it, unlike parse_int_field: "2.5 A"
    // gives 2.5.
    if (std::sscanf(text.utf8_str().data(), "%lf", &number) != 1) return false;
    // "nan" and "inf" convert too, but no setting can hold them.
    if (!std::isfinite(number)) return false;
    value = number;
    return true;
}

bool parse_float_field(const wxString& text, float& value) {
    if (text.empty()) return false;
    float number = 0.0f;
    if (std::sscanf(text.utf8_str().data(), "%f", &number) != 1) return false;
    if (!std::isfinite(number)) return false;
    value = number;
    return true;
}

bool number_in_field(const wxString& text, const char* field, double& value, const char* caption) {
    if (parse_double_field(text, value)) return true;
    // Only the message uses the trimmed and shortened text; the field itself is not changed.
    wxString quoted = text.Strip(wxString::both);
    if (quoted.length() > quoted_text_limit) quoted = quoted.Left(quoted_text_limit) + "...";
    ask(std::string(field) + " is not a number: " + quoted.ToStdString(wxConvUTF8), caption, wxOK);
    return false;
}

wxString format_int_field(int value) { return wxString::Format("%d", value); }

// %g gives six significant digits: 1.23456789 becomes "1.23457", so reading the text back can lose
// digits.
wxString format_real_field(double value) { return wxString::Format("%g", value); }

template <typename T>
wxTextCtrl* NumberFieldValidator<T>::text_control() const {
    return wxDynamicCast(GetWindow(), wxTextCtrl);
}

// Compares texts, not numbers: the same text typed again counts as unedited, while "1.0" in place
// of "1" counts as edited.
template <typename T>
bool NumberFieldValidator<T>::unedited() const {
    const wxTextCtrl* field = text_control();
    return has_shown && field && field->GetValue() == shown;
}

// Hands the field's text back even when it cannot be parsed, so that Validate can quote it. A
// missing or disabled field gives false with an empty text; value changes only on success.
template <typename T>
bool NumberFieldValidator<T>::Convertval(wxString& text) {
    text.clear();
    wxTextCtrl* field = text_control();
    if (!field || !field->IsEnabled()) return false;
    text = field->GetValue();
    T number{};
    if (!parse(text, number)) return false;
    value = number;
    return true;
}

template <typename T>
bool NumberFieldValidator<T>::TransferToWindow() {
    wxTextCtrl* field = text_control();
    if (!field || !target) return false;
    shown_value = *target;
    // Notes whether the number shown is still the one the user last typed, or one that was set
    // since.
    shown_typed = has_typed && shown_value == typed_value;
    shown = show(shown_value);
    has_shown = true;
    field->ChangeValue(shown);  // no text-change event
    return true;
}

// An unedited field returns shown_value: a 1.23456789 displayed as "1.23457" goes back with all
// its digits. The target stays as it was when the field cannot be read.
template <typename T>
bool NumberFieldValidator<T>::TransferFromWindow() {
    if (!text_control() || !target) return false;
    wxString text;
    if (!Convertval(text)) return false;
    *target = unedited() ? shown_value : value;
    if (typed()) {
        typed_value = *target;
        has_typed = true;
    }
    return true;
}

template <typename T>
bool NumberFieldValidator<T>::Validate(wxWindow* WXUNUSED(parent)) {
    wxTextCtrl* field = text_control();
    if (!field) return false;
    wxString text;
    if (Convertval(text)) {
        // The range test and its message then use the exact number, not the displayed one.
        if (unedited()) value = shown_value;
        // The limits are for what the user types: a value the program set (a corrected
        // distance, a setting scaled with the crystal) may lie outside them and goes back as it is.
        if (typed() && range_check && (value < min || value > max)) {
            ask(range_message(value < min).ToStdString(wxConvUTF8), caption().ToStdString(wxConvUTF8),
                wxOK | wxCENTRE);
            return false;
        }
        return true;
    }
    // The focus moves before the message, so the user is back in the faulty field once the box
    // closes.
    field->SetFocus();
    wxString quoted = text;
    if (quoted.length() > quoted_text_limit) quoted = quoted.Left(quoted_text_limit) + "...";
    const wxString message = wxString::Format(wxGetTranslation("'%s' is invalid"), quoted);
    ask(message.ToStdString(wxConvUTF8), caption().ToStdString(wxConvUTF8),
        wxOK | wxICON_EXCLAMATION);
    return false;
}

// The member bodies are in this source file, so a further number type needs its own line here.
template class NumberFieldValidator<int>;
template class NumberFieldValidator<float>;
template class NumberFieldValidator<double>;

// Relies on value as Validate has just set it, so it quotes the refused number.
wxString wxIntValidator::range_message(bool below) const {
    return below ? wxString::Format("Value of %d is lower than limit of %d", value, min)
                 : wxString::Format("Value of %d is higher than limit of %d", value, max);
}

wxString wxIntValidator::caption() const { return wxGetTranslation(int_caption); }

wxString wxFltValidator::range_message(bool below) const {
    return below ? wxString::Format("Value of %g is lower than limit of %g", double(value), double(min))
                 : wxString::Format("Value of %g is higher than limit of %g", double(value), double(max));
}

wxString wxFltValidator::caption() const { return wxGetTranslation(real_caption); }

wxString wxDblValidator::range_message(bool below) const {
    return below ? wxString::Format("Value of %g is lower than limit of %g", value, min)
                 : wxString::Format("Value of %g is higher than limit of %g", value, max);
}

wxString wxDblValidator::caption() const { return wxGetTranslation(real_caption); }

}  // namespace kaldex
