// Small user-interface services of the engine: message boxes, busy cursor, bell, capacity warning, paint errors
// and font-record normalisation. They reach the user only through the user seam.
#pragma once

#include <string>

#include "records.h"

// Show the busy cursor (unless a rotation is running).
void setwatch();

// Back to the normal cursor of the current cursor mode (unless a rotation is running);
// the rotate and resize cursor modes switch the bell option off.
void setarrow();

// Ring the bell at the start / end of a long operation when the bell option is on.
void stpeep();
void enpeep();

// Tell the user text in a box captioned "Message" / "Warning" / "Error", with an OK button.
void message_box(const std::string& text);
void warning_box(const std::string& text);
void error_box(const std::string& text);

// Tell the user that a table is full: "Limit reached for <what>: <n>" (caption "Warning").
void toomany(int n, const char* what);

// When count exceeds limit: warn through toomany, set the calculation's abort flag, return true.
bool over_capacity(int count, int limit, const char* what);

// Report an error met while painting (silent during a rotation or while a mouse button is held).
void painterr(const char* msg);

// Normalise a font record's point size: its absolute value, at least 6. n is not used.
void convertlet(_letter& font, int n = 0);
void convertlet(_letter* font, int n = 0);
