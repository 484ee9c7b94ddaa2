#include "app.h"

#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "app_shell_calls.h"
#include "check_mark_style.h"
#include "data_open.h"
#include "drawing/device_colours.h"
#include "drawing/wxgen_gui.h"
#include "graphics_window.h"
#include "grax_commands.h"
#include "left_panel.h"
#include "dialogs/base/gui_seam.h"
#include "model/blocks.h"
#include "model/colours.h"
#include "model/constants.h"
#include "model/user_seam.h"
#include "shell_fonts.h"
#include "dialogs/base/shell_globals.h"
#include "dialogs/import/impgen.h"
#include "import/import_frame.h"
#include "shell_rules.h"
#include "shell_services.h"
#include "shell_state.h"
#include "start_window.h"
#include "dialogs/base/text_frame.h"
#include "listing_windows.h"

RealApp& wxGetApp() { return *static_cast<RealApp*>(wxApp::GetInstance()); }

wxString getappname() { return "KALDEX"; }

namespace {

constexpr const char* version_number = "1.0.0";
constexpr const char* release_day = "(06/01/2026)";

// A failed internal check of the toolkit, reported on stderr; the program goes on.
void report_toolkit_assert(const wxString& file, int line, const wxString& func, const wxString& cond,
                           const wxString& msg) {
    std::fprintf(stderr, "KALDEX: toolkit check failed: %s(%d) %s: %s %s\n", static_cast<const char*>(file.utf8_str()),
                 line, static_cast<const char*>(func.utf8_str()), static_cast<const char*>(cond.utf8_str()),
                 static_cast<const char*>(msg.utf8_str()));
}

// Directory of the running executable, from /proc; empty when the link cannot be read or the
// directory does not fit the buffer.
void find_program_dir() {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/%d/exe", static_cast<int>(getpid()));
    char target[1024] = {};
    const ssize_t n = readlink(link, target, sizeof target - 1);
    wxgen.program_dir[0] = '\0';
    if (n <= 0) return;
    target[n] = '\0';
    if (!copy_if_fits(wxgen.program_dir, dir_part(target)))
        std::fprintf(stderr, "KALDEX: program directory name too long: %s\n", target);
}

// A crystal file named on the command line opens the graphics window, which hides the start
// window at once. Until the command line is done the start window stays unbuilt and unshown;
// a message on the way shows it first, as it stands behind messages of any other start.
class StartWindowFirst : public kaldex::UserSeam {
public:
    explicit StartWindowFirst(wxFrame& start)
        : start_(start), inner_(kaldex::user_seam()), previous_(kaldex::set_user_seam(this)) {}
    ~StartWindowFirst() override { kaldex::set_user_seam(previous_); }
    StartWindowFirst(const StartWindowFirst&) = delete;
    StartWindowFirst& operator=(const StartWindowFirst&) = delete;

    int message(const std::string& text, const std::string& caption, long style) override {
        if (!start_.IsShown() && !(grframe && grframe->IsShown())) start_.Show(true);
        return inner_.message(text, caption, style);
    }
    void busy(bool on) override { inner_.busy(on); }
    void bell() override { inner_.bell(); }

private:
    wxFrame& start_;
    kaldex::UserSeam& inner_;
    kaldex::UserSeam* previous_;
};

void add_start_panel(InitFrame& start) {
    start.start_panel = new InitPanel(&start, wxID_ANY, wxPoint(0, 0), wxSize(800, 600), 0, "StartUp");
}

}  // namespace

void initapp() {
    wxgen.product_name = "KALDEX";
    wxgen.help_book_name = "wxKaldex.hhp";
    wxgen.data_ext = ".KDX";
    wxgen.listing_ext = ".KDL";
    wxgen.version_string = wxgen.product_name + " V" + version_number + " ";
    wxgen.icon_name = "wxKaldex_gen";
    wxgen.release_date = release_day;

    makecursors();

    wxgen.data_state = data_state_none;
    rdiag(wxgen.view_matrix);
    rdiag(wxgen.saved_view_matrix);
    wxgen.printer_dpi = 300.0;

    // Window and output defaults that the saved settings may override.
    wxgen.start_window_pos = {10, 10, 500, 400, 0};
    wxgen.scale_mode = scale_mode_fixed;
    wxgen.raster_frame_x = 3.0;
    wxgen.raster_frame_y = 3.0;
    wxgen.raster_dpi = 72;
    wxgen.frame_units = 1;
    wxgen.background_color = rgb2cref(200, 200, 200);

    wxgen.import_label = "Import a structure file";
    wxgen.import_menu_count = import_menu_entries;
    for (int i = 0; i < import_menu_entries; ++i) {
        wxgen.import_menu_labels[i] = import_menu[i].label;
        wxgen.import_menu_formats[i] = import_menu[i].format;
    }

    wxgen.gl_scene_option = 2;  // two lights in the OpenGL scene

    initkaldex();
    Resetscale(0);
}

void deleteall() {
    for (int i = cursor_slot_circle_arrow; i <= cursor_slot_sizing; ++i) {
        delete wxgen_gui.cursors[i];
        wxgen_gui.cursors[i] = nullptr;
    }
}

bool commandimport(const char*, const char*) { return false; }

MyApp::~MyApp() { deleteall(); }

RealApp::~RealApp() = default;

bool MyApp::OnInit() {
    // Relative paths on the command line are taken from here, whatever folder start-up moves to.
    const std::string start_dir(wxGetCwd().utf8_str());
    kaldex::install_gui_seam();

    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i].utf8_str());
    return start_up(args, start_dir);
}

bool MyApp::start_up(const std::vector<std::string>& args, const std::string& start_dir) {
    // Toolkit messages and internal checks go to stderr: a log or assertion box would stop the
    // start (a damaged configuration file makes the toolkit complain while it reads it).
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // Past the file-size limit a write fails with EFBIG and is reported, instead of a signal
    // ending the program with its temporary files left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    install_import_choices();
    install_shell_calls();
    wxSetAssertHandler(report_toolkit_assert);
    wxConfigBase::DontCreateOnDemand();

    delete gl_config;
    gl_config = open_config_file(getappname());  // damage is told with the settings read below
    kaldex::use_c_numeric_locale();

    help_link = nullptr;
    wxgen_gui.button_size = wxSize(80, 28);
    wxgen_gui.wide_button_size = wxSize(-1, 28);
    wxgen_gui.small_button_size = wxSize(40, 28);
    wxgen.control_height = 28;
    wxgen.sizer_border = 2;
    wxgen.page_orientation = 1;

    find_program_dir();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxInitAllImageHandlers();
    prefer_bitmap_check_marks();

    wxgen.page_margin_right = 0.5;
    paper_id = 1;
    wxgen.page_margin_left = 0.5;
    wxgen.page_margin_top = 1.1;
    wxgen.page_margin_bottom = 0.5;

    geninit();
    initapp();
    wxgen.data_state = data_state_none;

    SetVendorName("KaldexWorks");
    SetAppName(wxgen.product_name);
    setrootpath();

    // The viewer's socket lives in a private folder of this user, not under a fixed /tmp name.
    help_link = new wxHelpConnection("./helpview", help_service_path(wxgen.product_name),
                                     wxgen.product_name + " Help", "./html/" + wxgen.help_book_name);
    set_help_link(help_link);

    const wxArrayString recent = load_recent_files(*gl_config);
    for (std::size_t i = recent.size(); i-- > 0;) wxgen_gui.file_history.AddFileToHistory(recent[i]);
    wxgen.data_modified = false;

    wxgen_gui.list_font = make_list_font();
    wxgen_gui.text_font = make_text_font();

    int x = wxgen.start_window_pos.x;
    int y = wxgen.start_window_pos.y;
    int width = wxgen.start_window_pos.width;
    int height = wxgen.start_window_pos.height;
    clamp_window_rect(x, y, width, height);
    auto* start = new InitFrame(nullptr, wxgen.product_name + " Startup Window", wxPoint(x, y), wxSize(width, height));
    start->SetClientSize(width, height);  // the measure the start window stores when it closes
    iniframe = start;
    // A start window shown for the first time gets its panel then, filling the client area.
    start->Bind(wxEVT_SHOW, [start](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown() || start->start_panel) return;
        add_start_panel(*start);
        start->Layout();
    });

    const bool names_data_file =
        path_ending(join_command_line(args)) == std::string(wxgen.data_ext.utf8_str());
    if (!names_data_file) {
        add_start_panel(*start);
        start->Show(true);
        act_on_command_line(args, start_dir);
        return true;
    }
    {
        StartWindowFirst messages_over_start(*start);
        act_on_command_line(args, start_dir);
    }
    if (!start->IsShown() && !(grframe && grframe->IsShown())) start->Show(true);
    return true;
}

int MyApp::OnExit() {
    set_help_link(nullptr);
    delete help_link;
    help_link = nullptr;
    writescconfig();
    if (gl_config) {
        wxArrayString recent;
        for (std::size_t i = 0; i < wxgen_gui.file_history.GetCount(); ++i)
            recent.Add(wxgen_gui.file_history.GetHistoryFile(i));
        save_recent_files(*gl_config, recent);
        close_config_file();
    }
    return 0;
}

void act_on_command_line(const std::vector<std::string>& args, const std::string& from_dir) {
    if (args.empty()) return;
    const std::string line = join_command_line(args);
    if (line.empty()) return;
    const std::string path = resolve_against(line, from_dir);
    const std::string ending = path_ending(path);

    if (ending == std::string(wxgen.data_ext.utf8_str())) {
        char buffer[sizeof wxgen.file_path] = {};
        if (!copy_if_fits(buffer, path)) {
            kaldex::ask("File name too long: " + path, "Message", wxOK);
            return;
        }
        if (readafile(buffer)) {
            copy_if_fits(wxgen.file_name, file_part(path));
            copy_if_fits(wxgen.file_path, path);
            wxgen_gui.file_history.AddFileToHistory(wxString::FromUTF8(path));
            newmainwin();
        }
    } else if (ending == std::string(wxgen.listing_ext.utf8_str())) {
        show_command_line_listing(wxString::FromUTF8(path), iniframe)
            ->SetTitle("KALDEX Text File: " + wxString::FromUTF8(file_part(path)));
    } else {
        commandimport(ending.c_str(), line.c_str());
    }
}
