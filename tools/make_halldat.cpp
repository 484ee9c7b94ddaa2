// Writes HALL.DAT, the list of space-group settings of the space-group dialog, from the
// program's symbol table. Usage: make_halldat <output path>
#include <cstdio>

#include "halldat_line.h"
#include "sg_table.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_halldat <output path>\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    bool ok = true;
    for (const T_TabSgName* row = TabSgName; row->HallSymbol != nullptr; ++row)
        ok = ok && std::fprintf(out, "%s\n", halldat_line(*row).c_str()) > 0;
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "make_halldat: writing %s failed\n", argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
