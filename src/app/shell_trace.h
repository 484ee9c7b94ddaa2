// Trace for the end-to-end tests: when the environment variable KALDEX_TEST_LOG names a file,
// the shell appends one line per event (picture drawn, drag rotation applied) to it.
#pragma once

void shell_trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
