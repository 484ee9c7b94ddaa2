/*
 * Runs the toolkit's page-setup dialog on the margins held in wxgen and on paper_id: both are
 * copied into the dialog data, edited there and copied back, with margins turned from inches to
 * whole millimetres and back.
 */
#include "page_setup.h"

#include <wx/cmndata.h>
#include <wx/printdlg.h>

#include <cmath>

#include "drawing/wxgen_gui.h"
#include "model/blocks.h"

int paper_id = 1;

// A margin of 0.5 inch is 12.7 mm and gives 13.
int inches_to_whole_mm(double inches) { return static_cast<int>(std::lround(inches * 25.4)); }

double mm_to_inches(int mm) { return mm / 25.4; }

void run_page_setup(wxWindow* parent) {
    wxPrintData print_data;
    wxPageSetupDialogData setup(print_data);
    setup.SetMarginTopLeft(wxPoint(inches_to_whole_mm(wxgen.page_margin_left),
                                   inches_to_whole_mm(wxgen.page_margin_top)));
    setup.SetMarginBottomRight(wxPoint(inches_to_whole_mm(wxgen.page_margin_right),
                                       inches_to_whole_mm(wxgen.page_margin_bottom)));
    setup.GetPrintData().SetPaperId(static_cast<wxPaperSize>(paper_id));
    setup.SetPaperSize(wxSize(216, 280));

    wxPageSetupDialog dialog(parent, &setup);
    dialog.ShowModal();

    // The margins come back as whole millimetres, so 0.5 inch sent as 13 mm returns as about 0.512
    // inch.
    const wxPageSetupDialogData& result = dialog.GetPageSetupDialogData();
    paper_id = static_cast<int>(result.GetPrintData().GetPaperId());
    wxgen.page_margin_left = mm_to_inches(result.GetMarginTopLeft().x);
    wxgen.page_margin_top = mm_to_inches(result.GetMarginTopLeft().y);
    wxgen.page_margin_right = mm_to_inches(result.GetMarginBottomRight().x);
    wxgen.page_margin_bottom = mm_to_inches(result.GetMarginBottomRight().y);
}
