// The default colour palette: what the palettes hold before any settings are read and what the
// palette dialog's Default button gives back.
#pragma once

// Fill both palettes of color_palettes with the default palette.
void defltpal();
