// Text access to the per-user configuration `gl_config` by keys relative to its root group.
#pragma once

#include <string>

namespace settings_util {

// Read the text of key into value; false (value unchanged) when there is no configuration or no key.
bool config_read(const char* key, std::string& value);

// True when the key exists.
bool config_has(const char* key);

// Write text under key; false when there is no configuration or it refuses the value.
bool config_write(const char* key, const std::string& text);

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
