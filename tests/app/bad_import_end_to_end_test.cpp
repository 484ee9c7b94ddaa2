// Bad files through File > Import File... of the real program: an empty file and a file whose cell
// is no number are each refused with one message, and no crystal is drawn.
#include "end_to_end_fixture.h"

#include <fstream>

// A suite name of its own: the end-to-end files share one test program.
class BadImportEndToEnd : public EndToEnd {};

TEST_F(BadImportEndToEnd, EmptyFileAndCellThatIsNoNumberAreRefusedWithOneMessageEach) {
    // The format choice on its first entry; CIF is three entries further down.
    first_run();
    set_config_field("line44", 1, "0");
    const std::string empty = data_ + "/empty.cif";
    std::ofstream(empty).close();
    const std::string nan_cell = data_ + "/nan.cif";
    std::ofstream(nan_cell) << "data_x\n_cell_length_a nan\n_cell_length_b 5\n_cell_length_c 5\n"
                               "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
                               "_symmetry_space_group_name_H-M 'P m -3 m'\n";
    start_program({});
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(500);

    ASSERT_FALSE(import_from_file_menu(start, 3, "^Import CIF File$", empty).empty()) << "no CIF chooser";
    answer(empty + " is empty - nothing imported", "Return");
    pause_ms(500);
    // The format dialog starts on the format chosen last.
    ASSERT_FALSE(import_from_file_menu(start, 0, "^Import CIF File$", nan_cell).empty()) << "no CIF chooser";
    answer("Error reading the cell in line 2 of " + nan_cell + ": \"nan\" is not a number - nothing imported", "Return");
    pause_ms(1000);

    EXPECT_EQ(trace_lines("prompt").size(), 2u);
    EXPECT_TRUE(window_ids("^KALDEX \\[").empty()) << "a crystal window came";
    EXPECT_TRUE(trace_lines("drawn").empty());
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
}

// XAFS site lists through File > Import File...: a file whose lines give only c is refused with
// one message naming the lengths no line gives, and nothing is drawn; a whole cell whose note names
// b is imported after a note on b and drawn.
TEST_F(BadImportEndToEnd, XafsCellWithoutALengthIsRefusedAndANoteNamingAKeywordIsTold) {
    // The format choice on its first entry; XAFS Sitelist is nineteen entries further down.
    first_run();
    set_config_field("line44", 1, "0");
    const std::string no_a = data_ + "/no_a.inp";
    std::ofstream(no_a) << "title Rutile\nspace P 42/m n m\nc = 2.9587\natom\nTi 0 0 0 Ti1 x\n";
    const std::string noted = data_ + "/rutile.inp";
    std::ofstream(noted) << "title Rutile\nspace P 42/m n m\na = 4.5937 c = 2.9587 ! b axis\natom\nTi 0 0 0 Ti1 x\n";
    start_program({});
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(500);

    ASSERT_FALSE(import_from_file_menu(start, 19, "^Import XAFS Sitelist File$", no_a).empty()) << "no XAFS chooser";
    answer("Error reading the cell of " + no_a + ": no line gives the lengths a and b - nothing imported", "Return");
    pause_ms(1000);
    EXPECT_TRUE(window_ids("^KALDEX \\[").empty()) << "a crystal window came";

    ASSERT_FALSE(import_from_file_menu(start, 0, "^Import XAFS Sitelist File$", noted).empty()) << "no XAFS chooser";
    answer("Line 3 of " + noted + " gives no number for b (\"axis\") - it is not read", "Return");
    expect_imported_crystal_drawn("^KALDEX \\[rutile\\.kdx\\]$", "rutile.kdx");
}
