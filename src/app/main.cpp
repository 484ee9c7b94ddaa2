// Program entry: registers the application class and hands over to the toolkit.
#include <wx/app.h>

#include "app.h"

wxAppConsole* wxCreateApp() {
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "kaldex");
    return new RealApp;
}

wxAppInitializer wxTheAppInitializer(static_cast<wxAppInitializerFunction>(wxCreateApp));

int main(int argc, char** argv) { return wxEntry(argc, argv); }
