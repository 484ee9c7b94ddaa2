// Validators that bind a dialog's text field to an int, float or double: they show the number,
// check it on OK (readable, within limits, with a message otherwise) and read it back.
// They live in namespace kaldex because wxWidgets has classes of the same names.
#pragma once

#include <wx/string.h>
#include <wx/validate.h>

class wxTextCtrl;

namespace kaldex {

// Field parsing as the validators do it, usable without a window.
// Integer: digits and one leading minus sign only, no point, a value that fits an int.
bool parse_int_field(const wxString& text, int& value);
// Real: what a scanf "%f" / "%lf" conversion reads from the start of the text; the number
// must be finite.
bool parse_float_field(const wxString& text, float& value);
bool parse_double_field(const wxString& text, double& value);

// The number a field's text holds, as parse_double_field reads it; a text that holds none is
// refused with the message "<field> is not a number: <text>" under caption.
bool number_in_field(const wxString& text, const char* field, double& value, const char* caption = "Warning");

// Number shown in a field: "%d" and "%g".
wxString format_int_field(int value);
wxString format_real_field(double value);

// Shared part of the three validators: the target, the last parsed value and the limits.
// A field the user did not edit gives back the variable's exact value, not the value of its
// shortened text ("%g" keeps six digits), and passes OK without the limits: they hold for
// typed numbers only.
template <typename T>
class NumberFieldValidator : public wxValidator {
public:
    NumberFieldValidator(T* target, bool range_check, T min, T max)
        : target(target), value(T()), range_check(range_check), min(min), max(max) {}
    NumberFieldValidator(const NumberFieldValidator& other)
        : wxValidator(), target(other.target), value(other.value), range_check(other.range_check),
          min(other.min), max(other.max), shown(other.shown), shown_value(other.shown_value),
          has_shown(other.has_shown), shown_typed(other.shown_typed), typed_value(other.typed_value),
          has_typed(other.has_typed) {
        Copy(other);
    }

    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

    // Read the field's text into value; false when it is not a number of this kind.
    bool Convertval(wxString& text);

protected:
    virtual bool parse(const wxString& text, T& out) const = 0;
    virtual wxString show(T number) const = 0;
    virtual wxString range_message(bool below) const = 0;
    virtual wxString caption() const = 0;
    wxTextCtrl* text_control() const;

    // True when the field still holds the text last written into it from the variable: the
    // user did not edit it, and the value that was shown comes back exactly.
    bool unedited() const;
    // True when the field holds a number the user typed: edited since it was shown, or shown
    // again after a handler of the dialog read the typed number back. The limits apply to these.
    bool typed() const { return !unedited() || shown_typed; }

    T* target;
    T value;
    bool range_check;
    T min;
    T max;
    wxString shown;          // text last written into the field
    T shown_value = T();     // the exact value behind that text
    bool has_shown = false;
    bool shown_typed = false;  // the value shown is the one last read from typed text
    T typed_value = T();       // the number last read from typed text
    bool has_typed = false;
};

class wxIntValidator : public NumberFieldValidator<int> {
public:
    wxIntValidator(int* target, bool range_check, int min, int max)
        : NumberFieldValidator<int>(target, range_check, min, max) {}
    wxObject* Clone() const override { return new wxIntValidator(*this); }

protected:
    bool parse(const wxString& text, int& out) const override { return parse_int_field(text, out); }
    wxString show(int number) const override { return format_int_field(number); }
    wxString range_message(bool below) const override;
    wxString caption() const override;
};

class wxFltValidator : public NumberFieldValidator<float> {
public:
    wxFltValidator(float* target, bool range_check, float min, float max)
        : NumberFieldValidator<float>(target, range_check, min, max) {}
    wxObject* Clone() const override { return new wxFltValidator(*this); }

protected:
    bool parse(const wxString& text, float& out) const override {
        return parse_float_field(text, out);
    }
    wxString show(float number) const override { return format_real_field(number); }
    wxString range_message(bool below) const override;
    wxString caption() const override;
};

class wxDblValidator : public NumberFieldValidator<double> {
public:
    wxDblValidator(double* target, bool range_check, double min, double max)
        : NumberFieldValidator<double>(target, range_check, min, max) {}
    wxObject* Clone() const override { return new wxDblValidator(*this); }

protected:
    bool parse(const wxString& text, double& out) const override {
        return parse_double_field(text, out);
    }
    wxString show(double number) const override { return format_real_field(number); }
    wxString range_message(bool below) const override;
    wxString caption() const override;
};

}  // namespace kaldex
