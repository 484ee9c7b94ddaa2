// The readers of ICSD files: the dispatcher that tells the five layouts apart from their data-set
// headers and offers the data sets, the layout readers, the two single-layout collection readers
// and the crystal-input reader that no menu entry reaches.
#pragma once

#include <string>

// ICSD layouts as the dispatcher numbers them.
enum class IcsdLayout { none = 0, retrieve = 1, original = 2, cansnd = 3, www = 4, findit = 5 };

// Import formats 6, 7, 8 and 19: recognise the layout, choose the data set, read it. 1 imported,
// 0 cancelled or no ICSD header found.
int allicsd(int unattended, int format);

// Layout readers over limpfile at its start: with chosen set, only the data set with that
// collection code, the one after `earlier` data sets of the same code (a file may repeat a code).
// Each ends the import and returns 1.
int icsd_ret(int unattended, bool chosen, int code, int earlier = 0);
int icsd_ori(int unattended, bool chosen, int code, int earlier = 0);
int icsd_www(int unattended, bool chosen, int code, int earlier = 0);
int icsd_fnd(int unattended, bool chosen, int code, int earlier = 0);
int icsd_can(int unattended, bool chosen, int code, int earlier = 0);

// True when line is the data-set header of one of the five layouts: the data set before it ends
// there, whatever its layout.
bool icsd_header_line(const std::string& line);

// The collection code of a FINDIT data-set header ("*data for ICSD #12345": its fourth item
// without its first character), 0 where that is no integer; -1 for a line that is no such header.
int findit_header_code(const std::string& line);

// The collection code of a CAN/SND or crystal-input "ID:" line: the integer after "ID:", 0 where
// there is none. A record is listed and found again by this one rule.
int record_id_code(const std::string& line);

// The single-layout collection readers (RETRIEVE and Original files): list, choose, read.
int qicsd(int unattended);
int qcaos(int unattended);

// The crystal-input listing reader ("ID:" records closed by "---").
int qcrystin(int unattended);
