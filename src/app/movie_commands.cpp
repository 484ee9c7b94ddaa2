#include "movie_commands.h"

#include <memory>

#include "calculation.h"
#include "dialogs/output/movie_dialog.h"
#include "graphics_window.h"
#include "grax_handlers.h"
#include "model/blocks.h"
#include "model/model_snapshot.h"

void grax_movie(GraxFrame& window) {
    if (output_needs_calculation()) return;
    const auto before = take_snapshot();
    wxgen.output_busy = true;
    {
        Cmovie dialog;
        dialog.dodialog(&window);
    }
    // The movie options are kept with the data: only a changed option marks them modified.
    note_data_edit(*before, DataEdit::drawn_only);
    wxgen.output_busy = false;
    window.Refresh(true);
}
