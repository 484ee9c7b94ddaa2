// Trace for the end-to-end tests: when the environment variable KALDEX_TEST_LOG names a file,
// the shell appends one line per event (picture drawn, drag rotation applied, dialog shown with
// the screen places of its controls, question asked) to it.
#pragma once

void shell_trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// True when the trace is written.
bool shell_trace_on();
