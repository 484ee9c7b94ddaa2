// The fixed-column and Rietveld-file readers: CCDC FDAT (format 1), DBWS and LHPM (4, 5), ORTEP
// (9), RIETAN (11), GSAS (12) and FULLPROF (14). A non-zero argument reads the file already named
// (or opened) without the options dialog and the file chooser. Result 1 imported, 0 not.
#pragma once

int fdat(int interactive);
int qdbws(int variant, int unattended);
int qortep(int unattended);
int qrietan(int unattended);
int qgsas(int unattended);
int qfullp(int unattended);
