// Writing the crystal data file (.kdx): the current model and its display settings as text.
#pragma once

// Write the current model to path. err is 0 on success, 1 when the file could not be written;
// a failed write leaves an existing file at path as it was. A file the user may not write is
// refused ("File open for write failed"); one with other hard links or another owner keeps them.
void finoutw(const char* path, int& err);
