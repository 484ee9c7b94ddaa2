#include "drawing/growth_zones.h"

#include "blocks.h"
#include "drawing/device_lines.h"
#include "drawing/output_hooks.h"
#include "drawing/section_drawing.h"
#include "model/user_seam.h"
#include "model/zone_sequence.h"

namespace {

// The section picture on the current output device: the pause notice on the screen and the pen
// sorting of the plotter around the sections, which the model side computes one by one.
class DeviceSectionPicture : public SectionPicture {
public:
    explicit DeviceSectionPicture(drawing_state& ds) : ds_(ds) {}

    bool begin(const crystal_model& m) override {
        zones_ = m.section_type == section_type_zones;
        ds_.zone_current = 1;
        if (!zones_) {
            if (drawing_on_plotter()) srtpen(ds_);
            return true;
        }
        if (m.zone_epitaxy_times != 0 && wxgen.output_device == output_device_screen &&
            kaldex::ask("KALDEX will pause between zones and wait for you to press any key", "", wxOK | wxCANCEL) !=
                wxOK)
            return false;
        if (drawing_on_plotter()) srtpen(ds_);
        return wxgen.calc_abort == 0;
    }

    void zone(const crystal_model& m) override {
        draw_section(m, ds_);
        if (zones_) ++ds_.zone_current;
    }

    void end() override {
        if (drawing_on_plotter()) recpen(ds_);
    }

private:
    drawing_state& ds_;
    bool zones_ = false;
};

}  // namespace

void draw_section_zones(drawing_state& ds) {
    DeviceSectionPicture picture(ds);
    draw_section_picture(picture);
}
