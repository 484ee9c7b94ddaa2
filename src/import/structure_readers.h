// Readers of the program-specific structure files: WIEN2K (format 21), IZA zeolites (22),
// American Mineralogist (13), ZENTRO (16), TREMAX .TMD (18), PRISMEYE (10) and XAFS site lists
// (20). A non-zero argument reads the file already open in limpfile without the options dialog
// and the file chooser. Result 1 imported, 0 not.
#pragma once

int qwien(int unattended);
int qiza(int unattended);
int qammin(int unattended);
int rdzentro(int unattended = 0);
int qtremax(int unattended);
int qprismeye(int unattended);
// Setting suffix (":cab", ":bca", ":a-cb", ":ba-c", ":-cba") of a PRISMEYE axis transposition
// matrix, nullptr when it is none of them.
const char* prismeye_transposition_suffix(const int rows[3][3]);
int qxafslist(int unattended);
