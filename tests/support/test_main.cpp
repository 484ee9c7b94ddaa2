// Test entry point: takes the locale from the environment (a decimal-comma run must pass too),
// then sets the numeric locale as the program does, and makes any unscripted prompt a failure.
// A test program holds the tests of several files; --tests-of=<folder>/<file>_test.cpp runs only
// the tests written in that file (the test script runs each file as a test of its own).
#include "scripted_seam.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A GoogleTest name pattern: '*' any run of characters, '?' one character.
bool glob_matches(const char* pattern, const char* name) {
    if (*pattern == '\0') return *name == '\0';
    if (*pattern == '*') return glob_matches(pattern + 1, name) || (*name && glob_matches(pattern, name + 1));
    return *name && (*pattern == '?' || *pattern == *name) && glob_matches(pattern + 1, name + 1);
}

bool any_matches(const std::string& patterns, const std::string& name) {
    std::size_t start = 0;
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(':', start);
        if (end == std::string::npos) end = patterns.size();
        if (end > start && glob_matches(patterns.substr(start, end - start).c_str(), name.c_str())) return true;
        start = end + 1;
    }
    return false;
}

// Whether a full test name passes a --gtest_filter value ("positive[-negative]").
bool filter_takes(const std::string& filter, const std::string& name) {
    const std::size_t dash = filter.find('-');
    const std::string positive = filter.substr(0, dash);
    if (!positive.empty() && !any_matches(positive, name)) return false;
    return dash == std::string::npos || !any_matches(filter.substr(dash + 1), name);
}

// Narrow the filter to the tests of one source file. Fails when the file has no test in this
// program or none that the filter takes, or when some test of the program is written outside a
// test file (it would run in no file's share).
bool select_tests_of(const std::string& file) {
    const std::string given = GTEST_FLAG_GET(filter);
    std::string names;
    int found = 0;
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < tests.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *tests.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo& info = *suite.GetTestInfo(t);
            const std::string source = info.file();
            if (!ends_with(source, "_test.cpp")) {
                std::fprintf(stderr, "test %s.%s is written in %s, not in a test file\n", suite.name(), info.name(),
                             source.c_str());
                return false;
            }
            if (source != file && !ends_with(source, "/" + file)) continue;
            ++found;
            const std::string name = std::string(suite.name()) + "." + info.name();
            if (!filter_takes(given, name)) continue;
            names += (names.empty() ? "" : ":") + name;
        }
    }
    if (found == 0) {
        std::fprintf(stderr, "no test of %s in this program\n", file.c_str());
        return false;
    }
    // A filter that names tests of the file must name at least one of them (a test script that
    // runs a file's tests one by one would otherwise pass a misspelt name).
    if (names.empty()) {
        std::fprintf(stderr, "no test of %s matches the filter %s\n", file.c_str(), given.c_str());
        return false;
    }
    GTEST_FLAG_SET(filter, names);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    kaldex::use_c_numeric_locale();
    static FailingSeam failing;
    kaldex::set_user_seam(&failing);
    // Our own option leaves argv before GoogleTest sees it.
    static const char option[] = "--tests-of=";
    std::string tests_of;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strncmp(argv[i], option, sizeof option - 1) == 0)
            tests_of = argv[i] + sizeof option - 1;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    ::testing::InitGoogleTest(&count, args.data());
    if (!tests_of.empty() && !select_tests_of(tests_of)) return 1;
    return RUN_ALL_TESTS();
}
