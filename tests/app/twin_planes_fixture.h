// A contact twin whose calculated crystal depends on "Edges in faces": the cube twinned on
// (1 1 1) and cut by the composition planes (1 0 0) and (0 1 0), as a current-version data file
// (12 corners and 14 edges with the option off, 16 and 24 with it on).
#pragma once

#include <fstream>
#include <sstream>
#include <string>

inline std::string twin_with_two_planes() {
    std::ifstream in(std::string(KALDEX_SOURCE_DIR) + "/examples/contact_twin.kdx");
    std::stringstream text;
    text << in.rdbuf();
    std::string out;
    for (std::string line; std::getline(text, line);) {
        if (line.rfind("         1         1         1     1.00000", 0) == 0)
            line = "         1         0         0     1.00000 255   0   0   3";
        if (line.rfind("-444", 0) == 0)
            line = "-444     1     0     0     0   0.000000     0 !Composition_plane\n"
                   "-444     0     1     0     0   0.000000     0 !Composition_plane";
        out += line + "\n";
    }
    return out;
}
