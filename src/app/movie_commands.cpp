#include "movie_commands.h"

#include "dialogs/output/movie_dialog.h"
#include "graphics_window.h"
#include "model/blocks.h"

void grax_movie(GraxFrame& window) {
    wxgen.output_busy = true;
    {
        Cmovie dialog;
        dialog.dodialog(&window);
    }
    wxgen.data_modified = true;
    wxgen.output_busy = false;
    window.Refresh(true);
}
