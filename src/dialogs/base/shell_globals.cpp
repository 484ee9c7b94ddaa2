#include "shell_globals.h"

wxFrame* grframe = nullptr;
wxFrame* iniframe = nullptr;
