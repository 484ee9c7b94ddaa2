// Text access to the per-user configuration `gl_config` by keys relative to its root group.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

#include "settings_config_checks.h"
#include "record_line.h"

class wxConfigBase;

// The per-user file configuration, opened by the application before the settings are read.
extern wxConfigBase* gl_config;

namespace settings_util {

// Read the text of key into value; false (value unchanged) when there is no configuration or no key.
bool config_read(const char* key, std::string& value);

// True when the key exists.
bool config_has(const char* key);

// Write text under key; false when there is no configuration or it refuses the value.
bool config_write(const char* key, const std::string& text);

// Read the record under key through kdx::read_record: the number of its values written, -1 when
// there is no key. A record reads up to a word that is no number of its kind: the values before it
// are written, it and the rest keep their values (noted with the word), and -1 is returned when
// none was written. A record that gives fewer values than it holds is noted as unreadable, and so is
// one with a number that is not finite, which keeps its value. A number word right after its values
// (a number a blank split, or one too many) is noted and none of its values is written (-1); text
// after them is a note and is not read.
int scan(const char* key, std::initializer_list<kdx::RecordValue> values);

// Writes the records of one group in order and stops at the first failure.
class ConfigRecordWriter {
public:
    // Write one record. A record whose formatting gave no text fails unless empty text is allowed.
    void put(const char* key, const std::string& text, bool allow_empty = false);
    bool ok() const { return ok_; }

private:
    bool ok_ = true;
};

}  // namespace settings_util
