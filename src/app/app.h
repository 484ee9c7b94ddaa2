// The application object: start-up, shutdown and the help link it owns.
#pragma once

#include <wx/app.h>
#include <wx/string.h>

#include <string>
#include <vector>

class wxHelpConnection;

class MyApp : public wxApp {
public:
    ~MyApp() override;
    // Start-up: configuration, numeric locale, program directory, settings, start window, command line.
    bool OnInit() override;
    // Shutdown: end the help link, store the "scrptr" group and the recent files.
    int OnExit() override;
    // The start-up sequence proper, from the configuration to the command line; args are the
    // arguments after the program name, start_dir the folder the program was started in.
    bool start_up(const std::vector<std::string>& args, const std::string& start_dir);

    wxHelpConnection* help_link = nullptr;  // owned; created by OnInit
};

class RealApp : public MyApp {
public:
    ~RealApp() override;
};

wxDECLARE_APP(RealApp);

// Product strings, cursors, import choice, lights, then the initial value of every setting.
void initapp();

// The name under which the configuration is opened: "KALDEX".
wxString getappname();

// Free the cursors that start-up created (cursor table slots 3, 4 and 5).
void deleteall();

// Hook for a command-line file that is neither a data file nor a listing; reads nothing.
bool commandimport(const char* ending, const char* line);

// Act on the command-line arguments after the program name: open a data file (and its graphics
// window) or a listing. Relative paths are taken from start_dir, the folder the program started in.
void act_on_command_line(const std::vector<std::string>& args, const std::string& start_dir);
