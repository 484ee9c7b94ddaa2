// The whole content of a file as a string (empty when it cannot be read).
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace kaldex::test {

inline std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace kaldex::test
