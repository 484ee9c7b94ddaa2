// Writing the crystal data file: the file as a whole (title, header, Cartesian symmetry block,
// cell and forms of crystal 1), then the tagged sections, through the safe output file.
#include "kdx_write.h"

#include "blocks.h"
#include "colours.h"
#include "kdx_format.h"
#include "kdx_write_sections.h"
#include "kdx_write_text.h"
#include "settings_text.h"
#include "textio.h"
#include "user_seam.h"

#include "output_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Colour parts and pattern closing a form line.
void write_colour_pattern(FILE* fp, int colour, int pattern) {
    std::fprintf(fp, " %3d %3d %3d %3d\n", cref2rgb(colour, 0), cref2rgb(colour, 1), cref2rgb(colour, 2),
                 pattern);
}

// Title, header, Cartesian symmetry block, cell, the forms of run and end record of crystal 1.
void write_main_crystal(FILE* fp, const kdx::FormRun& run) {
    std::fprintf(fp, "%.*s\n", title_len - 1, bc.crystal_title[1]);
    std::fprintf(fp, "%6d%5.5s%6d%6d%6.2f%6d\n", bc.point_group[1], kdx::symbol_text(bc.point_group_symbol[1]).c_str(),
                 bc.xtl_rhombo[1], 1, bc.header_version, bc.cartesian_mode);

    if (bc.cartesian_mode) kdx::write_symmetry_matrices(fp, 1, false);
    kdx::write_cell(fp, 1);

    // A value wider than its column keeps a blank before it, so that it never runs into the one before.
    // A distance takes five decimals and a Cartesian index nine, or every digit it needs to read back
    // as it is (one the program computed: a Donnay-Harker weight, a scaled distance, a unit vector).
    for (int n = run.first; n <= run.last; ++n) {
        const kdx::Owner form(kdx::form_name(n, run, 1));
        std::string line;
        if (bc.cartesian_mode)
            line = kdx::exact_real(bc.form_q[n][1], 16, 9, "direction") + ' ' +
                   kdx::exact_real(bc.form_q[n][2], 15, 9, "direction") + ' ' +
                   kdx::exact_real(bc.form_q[n][3], 15, 9, "direction");
        else
            line = settings_util::format_text("%10d %9d %9d", bc.form_hkl[n][1], bc.form_hkl[n][2], bc.form_hkl[n][3]);
        std::fputs((line + ' ' + kdx::exact_real(bc.form_dist[n], 11, 5, "central distance")).c_str(), fp);
        write_colour_pattern(fp, bc.form_color[n], bc.form_pattern[n]);
    }
    if (bc.cartesian_mode)
        std::fprintf(fp, "%16.9f %16.9f %16.9f %16.9f\n", kdx::end_q, kdx::end_q, kdx::end_q, 1.0);
    else
        std::fprintf(fp, "%10d%10d%10d%12.5f\n", kdx::end_index, kdx::end_index, kdx::end_index, 1.0);
}

// The whole file as text, with the first value in it that its reader would refuse.
std::string file_text(std::string& refusal) {
    const kdx::WriteCheck check;
    char* buffer = nullptr;
    std::size_t size = 0;
    FILE* fp = open_memstream(&buffer, &size);
    if (fp == nullptr) {
        refusal = "There is no memory to make the file";
        return std::string();
    }
    const std::vector<kdx::FormRun> runs = kdx::form_runs_in_file();
    bc.header_version = kdx::format_version;
    bc.cur_crystal = 1;
    write_main_crystal(fp, runs.front());
    kdx::write_display_sections(fp);
    kdx::write_twin_and_guest_sections(fp, runs);
    kdx::write_drawing_sections(fp, runs);
    std::fclose(fp);
    std::string text(buffer, size);
    std::free(buffer);
    refusal = check.refusal();
    return text;
}

}  // namespace

void finoutw(const char* path, int& err) {
    err = 1;
    // A file that is not written leaves the model as it was.
    struct KeptOnFailure {
        const int& err;
        const double version = bc.header_version;
        const int crystal = bc.cur_crystal;
        ~KeptOnFailure() {
            if (err == 0) return;
            bc.header_version = version;
            bc.cur_crystal = crystal;
        }
    } kept{err};
    // The program never writes a file its reader refuses: a cell that is no cell or a number that
    // is not finite keeps the file from being written at all.
    std::string refusal;
    const std::string text = file_text(refusal);
    if (!refusal.empty()) {
        kaldex::ask(refusal + ": the data file " + std::string(path ? path : "") + " was not written", "Error",
                    wxOK | wxICON_ERROR);
        return;
    }
    OutputFile out;
    if (!out.open(path)) {
        kaldex::ask(out.failure("File open for write failed"), "Message", wxOK);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), out.stream());
    if (!out.commit()) {
        kaldex::ask(out.failure("File write failed"), "Message", wxOK);
        return;
    }
    err = 0;
}
