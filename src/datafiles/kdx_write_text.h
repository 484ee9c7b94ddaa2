// Text of the values the crystal data file writer puts on its lines: every value reads back on its
// own, and no line of values reads as a section tag. Every real goes through real() or
// exact_real() with its name, so that a value the reader would refuse is found and named.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace kdx {

// The values of one write that its reader would refuse. While one exists, each real written is
// checked and named; the first refusal is kept (a cell that is no cell, a number that is not
// finite). A check made while another is in force tells that one too.
class WriteCheck {
public:
    WriteCheck();
    ~WriteCheck();
    WriteCheck(const WriteCheck&) = delete;
    WriteCheck& operator=(const WriteCheck&) = delete;

    // Why the file cannot be written (empty when it can).
    const std::string& refusal() const { return refusal_; }
    // The names of the reals written, without their owners, in the order written.
    const std::vector<std::string>& fields() const { return fields_; }

    // The check in force, or nullptr.
    static WriteCheck* current();
    // Values written while one lives are checked by no one: texts made only to look at them.
    class Unchecked {
    public:
        Unchecked();
        ~Unchecked();
        Unchecked(const Unchecked&) = delete;
        Unchecked& operator=(const Unchecked&) = delete;

    private:
        WriteCheck* saved_;
    };
    void refuse(const std::string& why);
    void value(double v, const char* field, const std::string& text);
    void set_owner(std::string owner) { owner_ = std::move(owner); }
    const std::string& owner() const { return owner_; }

private:
    std::string refusal_;
    std::string owner_;
    std::vector<std::string> fields_;
    WriteCheck* outer_;
};

// The owner of the values written while it lives ("form 3 (1 0 0) of the main crystal"), which
// a refusal names after the field.
class Owner {
public:
    explicit Owner(const std::string& owner);
    ~Owner();
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

private:
    std::string outer_;
};

// A real with the name of its field.
struct Named {
    double value;
    const char* field;
};

// A real as "%<width>.<precision>f" writes it. A value of 1e15 or more (in size) is written in
// exponent form instead, with the fewest digits that read back as it, which keeps its line within
// the reader's line buffer.
std::string real(double v, int width, int precision, const char* field);

// As real, with as many more decimals as it takes to read back as the same number; where 16 more
// do not (a tiny length), the fewest digits that do, in exponent form.
std::string exact_real(double v, int width, int precision, const char* field);

// One line of values, ending in a line end. A line that would read as a section's tag line (a
// first value such as -328 or -2147483648) is moved right by blanks, which every reader of values
// passes over.
void value_line(FILE* fp, const std::string& line);

}  // namespace kdx
