// Text access to the per-user configuration `gl_config` by keys relative to its root group.
#pragma once

#include <cstddef>
#include <string>

#include "settings_config_checks.h"
#include "textio.h"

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

// The length of the part of text before the first word that a conversion of fmt takes and that
// does not read whole as the number the conversion asks for: a decimal integer ("%d"), an integer
// as "%i" reads it, a decimal real ("%lf"; an infinity or NaN is left to the range checks),
// hexadecimal digits ("%X"). That word is noted with the record under key and damaged set; without
// such a word the whole length.
std::size_t readable_length(const char* key, const std::string& text, const char* fmt, bool& damaged);

// Read the record under key with mysscanf: the number of values converted, -1 when there is no
// key. A record reads up to a word that is no number it can take (see readable_length): the values
// before it are converted, it and the rest keep their values, and -1 is returned when none was
// converted. A record that gives fewer values than its format asks for is noted as unreadable.
template <typename... Slots>
int scan(const char* key, const char* fmt, Slots... slots) {
    std::string text;
    if (!config_read(key, text)) return -1;
    bool damaged = false;
    text.resize(readable_length(key, text, fmt, damaged));
    const int converted = mysscanf(text.c_str(), fmt, slots...);
    if (damaged) return converted > 0 ? converted : -1;
    expect_values(key, converted, static_cast<int>(sizeof...(Slots)));
    return converted;
}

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
