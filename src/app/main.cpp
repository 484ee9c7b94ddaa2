// Program entry: registers the application class and hands over to the toolkit.
#include <wx/app.h>

#include <cstdlib>

#include "app.h"

namespace {

// The toolkit would probe OpenGL when it opens the display and so load a GL driver (with the
// software one some 50 MB) that a window in 2D never uses. Unless the user chose a setting, the
// probe is kept off while the toolkit starts; an OpenGL canvas loads the driver itself when it is
// made. OnInit takes the setting away again, for the programs this one starts.
class ProgramApp : public RealApp {
public:
    ProgramApp() : probe_kept_off_(std::getenv("GDK_GL") == nullptr) {
        if (probe_kept_off_) setenv("GDK_GL", "disable", 1);
    }
    bool OnInit() override {
        if (probe_kept_off_) unsetenv("GDK_GL");
        return RealApp::OnInit();
    }

private:
    bool probe_kept_off_;
};

}  // namespace

wxAppConsole* wxCreateApp() {
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "kaldex");
    return new ProgramApp;
}

wxAppInitializer wxTheAppInitializer(static_cast<wxAppInitializerFunction>(wxCreateApp));

int main(int argc, char** argv) { return wxEntry(argc, argv); }
