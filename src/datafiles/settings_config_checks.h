// Checks of the saved settings as they are read: values outside what the program can use go back
// to the values held before the read (the first-start values at start-up), values that do not
// convert and damage of the configuration file itself are noted, and everything noted is told to
// the user in one message.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace settings_util {

class SettingsValue;

// The settings sets that the checks know: the "scrptr" records (group and SCRPTR file) and the
// "defaults" records (group and DEFAULTS file).
enum class SettingsSet { scrptr, defaults };

// Puts back into read, a value the records of set were read into before the model takes it, every
// value that the read left out of its range (not finite, or outside what the program can use): it
// gets what the model holds. The records concerned are noted; true when any value was put back.
bool put_back_out_of_range(SettingsSet set, SettingsValue& read);

// Why the values of set as they stand cannot be written for its readers: the first value that
// the reading would put back (no finite number, or outside its range), with its record, such as
// "perspective, dashes and stereo angle (defaults/line09) holds inf, which is no finite number";
// empty when every value can be written.
std::string settings_write_refusal(SettingsSet set);
// True when the values of set can be written; else tells "<target> was not written: <why> - the
// saved settings are left as they were", for the writer to write nothing.
bool settings_writable(SettingsSet set, const std::string& target);

// Note that the record under key held text that did not give all its values.
void note_unreadable_record(const char* key);
// Note that the record under key holds word, which is no number: the values from it on were not read.
void note_unreadable_word(const char* key, const std::string& word);
// Note that the record under key holds a number (word) after its last value: a number a blank split
// or one too many, so none of its values was read.
void note_surplus_number(const char* key, const std::string& word);
// `converted` values of `expected` came from the record under key: fewer are noted as unreadable.
void expect_values(const char* key, int converted, int expected);
// Note damage of the configuration file (one sentence, told before the list of records).
void note_settings_file_problem(const std::string& sentence);

// How many problems are noted and not yet told.
std::size_t settings_problem_count();

// Tell everything noted in one message and forget it; nothing while a start-up report is open.
void report_settings_problems();

// While one lives, the reports of the single readers wait; its end tells everything at once.
class SettingsReportScope {
public:
    SettingsReportScope();
    ~SettingsReportScope();
    SettingsReportScope(const SettingsReportScope&) = delete;
    SettingsReportScope& operator=(const SettingsReportScope&) = delete;
};

// The text of the message that reports the noted problems ("" when nothing is noted).
std::string settings_problem_text();

}  // namespace settings_util
