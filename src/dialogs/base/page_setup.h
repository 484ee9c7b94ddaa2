// Page Setup: the paper and the page margins that printing uses, set through the toolkit's
// page-setup dialog with the margins in whole millimetres.
#pragma once

class wxWindow;

extern int paper_id;  // paper of the page setup as a toolkit paper id (1, US letter)

// A margin in inches as whole millimetres (halves away from zero), and back.
int inches_to_whole_mm(double inches);
double mm_to_inches(int mm);

// Page Setup with the given parent window: margins pass through whole millimetres.
void run_page_setup(wxWindow* parent);
