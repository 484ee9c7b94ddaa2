// One line of HALL.DAT, the list of space-group settings that the space-group dialog shows.
// Columns (1-based): 1-3 blank, 4-11 number with its setting ("14:b1"), 15-27 Hermann-Mauguin
// symbol ("P 1 21/c 1", ":1", ":2", ":H" or ":R" added as the engine writes it), 29-46 Hall symbol.
#pragma once

#include <cstring>
#include <string>

#include "sg_table.h"

// The setting's own Hermann-Mauguin symbol: the second alternative when the text has one (the
// full monoclinic symbol), else the first; blanks between its parts.
inline std::string halldat_hm_symbol(const T_TabSgName& row) {
    std::string text = row.SgLabels;
    const std::size_t equals = text.find(" = ");
    if (equals != std::string::npos) {
        text = text.substr(equals + 3);
        const std::size_t next = text.find(" = ");
        if (next != std::string::npos) text = text.substr(0, next);
    }
    for (char& c : text)
        if (c == '_') c = ' ';
    const char first = row.Extension[0];
    if (first == '1' || first == '2' || first == 'H' || first == 'R') {
        text += ':';
        text += first;
    }
    return text;
}

inline std::string halldat_number(const T_TabSgName& row) {
    std::string text = std::to_string(row.SgNumber);
    if (row.Extension[0] != '\0') text += std::string(":") + row.Extension;
    return text;
}

// The line without its line end; a field too long for its columns is cut to them.
inline std::string halldat_line(const T_TabSgName& row) {
    auto field = [](std::string text, std::size_t width) {
        text.resize(width, ' ');
        return text;
    };
    std::string line = "   ";
    line += field(halldat_number(row), 8);
    line += "   ";
    line += field(halldat_hm_symbol(row), 13);
    line += ' ';
    line += field(row.HallSymbol, 18);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}
