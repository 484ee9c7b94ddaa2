// Coordinate triplets: reading and writing symmetry operators as text.
#include "xyz_triplets.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>

namespace {

// What the triplet reader has just seen.
enum class Seen { Start, Sign, Letter, Number, Slash, SlashSign, Denominator };

// Largest translation value a component may sum to before it is refused.
constexpr double MaxTranslation = 1e6;

// Blanks and underscores stand between the parts of a triplet and are passed over.
bool ignored_char(char c) { return c == ' ' || c == '\t' || c == '_'; }

// Read an unsigned decimal number ("12", "0.5", ".25") starting at p; nullptr when p holds none.
const char* read_number(const char* p, double* value) {
    double v = 0.0;
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10.0 + (*p - '0');
        ++digits;
        ++p;
    }
    if (*p == '.') {
        ++p;
        double scale = 0.1;
        while (*p >= '0' && *p <= '9') {
            v += (*p - '0') * scale;
            scale *= 0.1;
            ++digits;
            ++p;
        }
    }
    // A lone "." has no digit and is refused, while "12." and ".25" are both numbers.
    if (digits == 0) return nullptr;
    *value = v;
    return p;
}

bool copy_out(const std::string& text, char* buffer, std::size_t size, const char* overflow) {
    // The size must also cover the closing null. When it does not, the buffer is left untouched
    // and the caller's message is set.
    if (text.size() + 1 > size) {
        SetSgError(overflow);
        return false;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

// Reader of one coordinate triplet, character class by character class: each step returns false
// when the text is malformed.
struct TripletReader {
    // The matrix must arrive with Rot all zero, because take_letter reads a non-zero entry as a
    // letter already given in that row.
    T_RTMx* m;
    int FacTr;
    int row = 0;
    Seen seen = Seen::Start;
    int sign = 1;
    int denominator_sign = 1;
    bool has_letter = false;
    double sum = 0.0;
    double numerator = 0.0;

    // The end of a component (',', ';' or the end of the text): its translation, then the next row.
    bool end_component() {
        // An empty component, a dangling sign and a fraction without its denominator all end here.
        if (seen != Seen::Letter && seen != Seen::Number && seen != Seen::Denominator) return false;
        // A non-finite sum (a term too long for a double, or infinity minus infinity) passes no
        // comparison: refuse it before it is rounded.
        if (!has_letter || !std::isfinite(sum) || std::fabs(sum) > MaxTranslation) return false;
        // With FacTr 12, the limit on the sum keeps this product within 1.2e7, so the cast to int
        // below cannot overflow.
        const double t = sum * FacTr;
        const double rounded = t >= 0 ? std::floor(t + 0.5) : -std::floor(-t + 0.5);
        // The tolerance is 0.01 of a whole translation. With FacTr 12, 0.33 gives 3.96, which is
        // within 0.12 of 4 and is taken as 1/3; 0.3 gives 3.6 and is refused.
        if (std::fabs(t - rounded) > FacTr * 0.01) return false;
        m->Tr[row] = iModPositive(static_cast<int>(rounded), FacTr);
        ++row;
        // The numerator and denominator_sign need no reset: take_number sets the first before any
        // slash can follow, and take_slash sets the second.
        seen = Seen::Start;
        sign = 1;
        has_letter = false;
        sum = 0.0;
        return true;
    }

    bool take_sign(char c) {
        const int value = c == '-' ? -1 : 1;
        // A sign can open a component or follow a finished term, but not another sign, so "--x" is
        // refused. Straight after a slash it belongs to the denominator, as in "1/-2".
        if (seen == Seen::Start || seen == Seen::Letter || seen == Seen::Number || seen == Seen::Denominator) {
            sign = value;
            seen = Seen::Sign;
            return true;
        }
        if (seen != Seen::Slash) return false;
        denominator_sign = value;
        seen = Seen::SlashSign;
        return true;
    }

    bool take_letter(char lower) {
        // A letter must open the component or follow a sign, so "2x" and "xy" are refused.
        if (seen != Seen::Start && seen != Seen::Sign) return false;
        int& coefficient = m->Rot[row * 3 + (lower - 'x')];
        // Each letter may occur once per row. Both "x+x" and "x-x" fail here instead of being
        // added up.
        if (coefficient != 0) return false;
        coefficient = sign;
        sign = 1;
        has_letter = true;
        seen = Seen::Letter;
        return true;
    }

    bool take_number(double value) {
        if (seen == Seen::Start || seen == Seen::Sign) {
            // The value is added at once because a slash may or may not follow. The signed
            // numerator is kept so that a denominator can take it back out.
            numerator = sign * value;
            sum += numerator;
            sign = 1;
            seen = Seen::Number;
            return true;
        }
        if (seen != Seen::Slash && seen != Seen::SlashSign) return false;
        const double denominator = denominator_sign * value;
        // For "1/2" the sum goes from 1 back to 0 and then to 0.5; terms added earlier in the row
        // stay in it.
        sum -= numerator;
        if (denominator == 0.0) {
            // A zero denominator is accepted only under a zero numerator, so "0/0" counts as no
            // translation and "1/0" is refused.
            if (numerator != 0.0) return false;
        } else {
            sum += numerator / denominator;
        }
        seen = Seen::Denominator;
        return true;
    }

    bool take_slash() {
        // Only a plain number can be divided, so "1/2/3" fails at its second slash.
        if (seen != Seen::Number) return false;
        denominator_sign = 1;
        seen = Seen::Slash;
        return true;
    }
};

// Largest numerator, denominator and FacTr the plain reader takes: their products stay in an int.
constexpr int PlainLimit = 10000;

// Tabs and underscores are not passed over here, so a text containing them is left to the full
// reader.
const char* skip_space_chars(const char* p) {
    while (*p == ' ') ++p;
    return p;
}

// An unsigned integer below PlainLimit at p, not followed by a decimal point; nullptr otherwise.
const char* read_plain_integer(const char* p, int* value) {
    if (*p < '0' || *p > '9') return nullptr;
    int v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        // Testing after each digit stops a long run of digits before v can overflow.
        if (v >= PlainLimit) return nullptr;
    }
    if (*p == '.') return nullptr;
    *value = v;
    return p;
}

}  // namespace

// Fast path for common texts such as "1/2-x, y, z", in integers only. False does not mean the text
// is malformed, only that this reader does not take it, and m may then be partly filled.
bool ReadPlainSymXYZ(const char* text, T_RTMx* m, int FacTr) {
    if (text == nullptr || FacTr <= 0 || FacTr >= PlainLimit) return false;
    // Tr needs no clearing, since success requires all three rows to have been assigned.
    for (int& r : m->Rot) r = 0;
    const char* p = text;
    for (int row = 0; row < 3; ++row) {
        // Terms, each after the first with its sign: a letter, or one integer or fraction.
        bool has_letter = false;
        bool has_number = false;
        int numerator = 0;
        int denominator = 1;
        for (bool first = true;; first = false) {
            p = skip_space_chars(p);
            int sign = 1;
            if (*p == '+' || *p == '-') {
                sign = *p == '-' ? -1 : 1;
                p = skip_space_chars(p + 1);
            } else if (!first) {
                // This also catches ';' as a separator, which only the full reader accepts.
                return false;
            }
            // Setting this bit turns X, Y and Z into lower case, and no other ASCII character
            // becomes one of the three letters.
            const char lower = static_cast<char>(*p | 0x20);
            if (lower == 'x' || lower == 'y' || lower == 'z') {
                int& coefficient = m->Rot[row * 3 + (lower - 'x')];
                if (coefficient != 0) return false;
                coefficient = sign;
                has_letter = true;
                ++p;
            } else {
                int value;
                // A second number in the row, as in "x+1/4+1/4", goes to the full reader, which
                // sums them.
                if (has_number || (p = read_plain_integer(p, &value)) == nullptr) return false;
                has_number = true;
                numerator = sign * value;
                p = skip_space_chars(p);
                if (*p == '/') {
                    p = read_plain_integer(skip_space_chars(p + 1), &denominator);
                    if (p == nullptr || denominator == 0) return false;
                }
            }
            p = skip_space_chars(p);
            if (*p == ',' || *p == '\0') break;
        }
        if (!has_letter) return false;
        // Only a translation the row's twelfths hold exactly; the full reader rounds the others.
        int t = numerator * FacTr;
        if (denominator != 1) {
            // With FacTr 12, 1/3 gives 12 / 3 = 4 exactly. 33/100 leaves a remainder from 396, so
            // the full reader gets it and rounds 3.96 to 4.
            if (t % denominator != 0) return false;
            t /= denominator;
        }
        m->Tr[row] = t >= 0 && t < FacTr ? t : iModPositive(t, FacTr);
        // The text must end with the third row. A comma after that row lets the loop run out and
        // gives false.
        if (*p == '\0') return row == 2;
        ++p;
    }
    return false;
}

// The full reader starts again from the beginning of the text and gives the final verdict, so
// whatever the fast path left in m does not matter.
int ParseSymXYZ(const char* text, T_RTMx* m, int FacTr) {
    if (ReadPlainSymXYZ(text, m, FacTr)) return 0;
    return ReadSymXYZ(text, m, FacTr);
}

int ReadSymXYZ(const char* text, T_RTMx* m, int FacTr) {
    // Both parts are cleared before the arguments are checked, so a null text still leaves m
    // zeroed.
    for (int& r : m->Rot) r = 0;
    for (int& t : m->Tr) t = 0;
    if (text == nullptr || FacTr <= 0) return -1;

    TripletReader reader{m, FacTr};
    for (const char* p = text;; ++p) {
        const char c = *p;
        if (ignored_char(c)) {
            // Blanks may surround the slash, but not separate a denominator's sign from its
            // digits: "1 / 2" passes and "1/- 2" fails.
            if (reader.seen == Seen::SlashSign) return -1;
            continue;
        }
        if (c == ',' || c == ';' || c == '\0') {
            if (!reader.end_component()) return -1;
            if (c == '\0') return reader.row == 3 ? 0 : -1;
            // A separator after the third component is refused here, before row 3 could be used as
            // an index into the matrix.
            if (reader.row == 3) return -1;
            continue;
        }
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        bool ok = true;
        if (c == '+' || c == '-') {
            ok = reader.take_sign(c);
        } else if (lower == 'x' || lower == 'y' || lower == 'z') {
            ok = reader.take_letter(lower);
        } else if ((c >= '0' && c <= '9') || c == '.') {
            double value;
            const char* end = read_number(p, &value);
            if (end == nullptr) return -1;
            ok = reader.take_number(value);
            // The loop's own increment then lands on the first character after the number.
            p = end - 1;
        } else if (c == '/' || c == ':') {
            ok = reader.take_slash();
        }
        // Any other character is skipped.
        if (!ok) return -1;
    }
}

// Writes nume/deno as a reduced fraction or, with Decimal, to six significant digits. Without a
// Buffer the result lies in a static one that the next such call overwrites. Returns nullptr, with
// the message set, when the text does not fit.
const char* FormatFraction(int nume, int deno, int Decimal, char* Buffer, std::size_t SizeBuffer) {
    static char static_buffer[40];
    if (Buffer == nullptr) {
        Buffer = static_buffer;
        SizeBuffer = sizeof static_buffer;
    }
    char text[64];
    if (Decimal) {
        std::snprintf(text, sizeof text, "%.6g", static_cast<double>(nume) / deno);
        char* zero = text[0] == '-' ? text + 1 : text;
        // Drops the leading zero, so 0.5 becomes ".5" and -0.5 becomes "-.5". The length moved
        // includes the closing null.
        if (zero[0] == '0' && zero[1] == '.') std::memmove(zero, zero + 1, std::strlen(zero));
    } else if (nume == 0) {
        std::snprintf(text, sizeof text, "0");
    } else {
        // The wider type lets the smallest int be negated below without overflow.
        long long n = nume;
        long long d = deno;
        const long long g = std::gcd(n, d);
        if (g != 0) {
            n /= g;
            d /= g;
        }
        // The sign is moved to the numerator, so 6 over -12 comes out as "-1/2".
        if (d < 0) {
            n = -n;
            d = -d;
        }
        if (d == 1)
            std::snprintf(text, sizeof text, "%lld", n);
        else
            std::snprintf(text, sizeof text, "%lld/%lld", n, d);
    }
    if (!copy_out(text, Buffer, SizeBuffer, "Internal Error: FormatFraction(): Buffer too small")) return nullptr;
    return Buffer;
}

// Builds each row from its non-zero coefficients over FacRo and its translation over FacTr. A row
// of -1 0 0 with translation 6, FacRo 1 and FacTr 12 gives "-X+1/2", or "1/2-X" with TrFirst. The
// static buffer used when BufferXYZ is null is overwritten by the next such call.
const char* RTMx2XYZ(const T_RTMx* RTMx, int FacRo, int FacTr, int Decimal, int TrFirst, int Low,
                     const char* Separator, char* BufferXYZ, std::size_t SizeBufferXYZ) {
    static char static_buffer[80];
    if (BufferXYZ == nullptr) {
        BufferXYZ = static_buffer;
        SizeBufferXYZ = sizeof static_buffer;
    }
    if (Separator == nullptr) Separator = ",";
    const char* letters = Low ? "xyz" : "XYZ";

    std::string out;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) out += Separator;
        int t = RTMx->Tr[i];
        if (FacTr > 0) t = iModPositive(t, FacTr);
        char tr_text[40];
        if (FormatFraction(t, FacTr, Decimal, tr_text, sizeof tr_text) == nullptr) return nullptr;

        std::string row;
        if (TrFirst && t != 0) row += tr_text;
        for (int j = 0; j < 3; ++j) {
            const int c = RTMx->Rot[i * 3 + j];
            if (c == 0) continue;
            char ro_text[40];
            if (FormatFraction(c, FacRo, Decimal, ro_text, sizeof ro_text) == nullptr) return nullptr;
            const char* ro = ro_text;
            // The minus is written here and skipped in the text, so that a coefficient of -1
            // compares equal to "1" below and leaves just "-X".
            if (ro[0] == '-') {
                row += '-';
                ++ro;
            } else if (!row.empty()) {
                row += '+';
            }
            if (std::strcmp(ro, "1") != 0) {
                row += ro;
                row += '*';
            }
            row += letters[j];
        }
        if (!TrFirst && t != 0) {
            // A negative translation, possible only when FacTr is not positive, brings its own
            // minus sign.
            if (t > 0 && !row.empty()) row += '+';
            row += tr_text;
        }
        out += row;
    }
    if (!copy_out(out, BufferXYZ, SizeBufferXYZ, "Internal Error: RTMx2XYZ(): BufferXYZ too small")) return nullptr;
    return BufferXYZ;
}
