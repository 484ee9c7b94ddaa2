// The readers of ICSD files: the dispatcher that tells the five layouts apart from their data-set
// headers and offers the data sets, the layout readers, the two single-layout collection readers
// and the crystal-input reader that no menu entry reaches.
#pragma once

// ICSD layouts as the dispatcher numbers them.
enum class IcsdLayout { none = 0, retrieve = 1, original = 2, cansnd = 3, www = 4, findit = 5 };

// Import formats 6, 7, 8 and 19: recognise the layout, choose the data set, read it. 1 imported,
// 0 cancelled or no ICSD header found.
int allicsd(int unattended, int format);

// Layout readers over limpfile at its start: with chosen set, only the data set with that
// collection code. Each ends the import and returns 1.
int icsd_ret(int unattended, bool chosen, int code);
int icsd_ori(int unattended, bool chosen, int code);
int icsd_www(int unattended, bool chosen, int code);
int icsd_fnd(int unattended, bool chosen, int code);
int icsd_can(int unattended, bool chosen, int code);

// The single-layout collection readers (RETRIEVE and Original files): list, choose, read.
int qicsd(int unattended);
int qcaos(int unattended);

// The crystal-input listing reader ("ID:" records closed by "---").
int qcrystin(int unattended);
