// A written scene file (VRML, POV-Ray) split into its numbers and its text with each number
// replaced by '#', so that two files of one crystal at two sizes can be compared number by number.
#pragma once

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace kaldex::test {

struct SceneNumbers {
    std::string text;
    std::vector<double> values;
};

// The dated line is left out.
inline SceneNumbers scene_numbers(const std::string& file) {
    SceneNumbers n;
    std::stringstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.find("Date:") != std::string::npos) continue;
        for (std::size_t i = 0; i < line.size();) {
            const unsigned char c = static_cast<unsigned char>(line[i]);
            const bool starts = (std::isdigit(c) || c == '-' || c == '.') &&
                                (i == 0 || !std::isalnum(static_cast<unsigned char>(line[i - 1])));
            char* stop = nullptr;
            const double v = starts ? std::strtod(line.c_str() + i, &stop) : 0.0;
            if (starts && stop != line.c_str() + i) {
                n.values.push_back(v);
                n.text += '#';
                i = static_cast<std::size_t>(stop - line.c_str());
            } else {
                n.text += line[i++];
            }
        }
        n.text += '\n';
    }
    return n;
}

}  // namespace kaldex::test
