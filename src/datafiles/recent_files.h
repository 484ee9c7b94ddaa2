// The recent-file list as kept in the configuration: keys file1 .. file9 of the root group, the
// layout of the toolkit's file history, so either side can load what the other saved.
#pragma once

#include <wx/arrstr.h>

class wxConfigBase;

constexpr int recent_files_capacity = 9;

// The saved list, most recent first: file1, file2, ... up to the first missing or empty key and
// at most recent_files_capacity entries. Paths too long for a path field (255 bytes) are left out.
wxArrayString load_recent_files(wxConfigBase& config);

// Save at most recent_files_capacity entries as file1 ...; later keys of an older, longer list
// are removed. False when the configuration refuses a value.
bool save_recent_files(wxConfigBase& config, const wxArrayString& files);
