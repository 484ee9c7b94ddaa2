// Notices raised while the screen picture is drawn.
#include "drawing/paint_notices.h"

#include <wx/app.h>

#include <algorithm>
#include <string>
#include <vector>

#include "user_seam.h"

namespace {

struct Notice {
    std::string text;
    std::string caption;
    long style;
    bool operator==(const Notice& o) const { return text == o.text && caption == o.caption; }
};

std::vector<Notice> raised;      // by the paint in progress
std::vector<Notice> last_shown;  // raised by the previous paint
std::vector<Notice> waiting;     // to be shown after the paint
bool show_scheduled = false;

// Holds plain notices; questions, the busy cursor and the bell go to the seam it replaced.
class HoldingSeam final : public kaldex::UserSeam {
public:
    int message(const std::string& text, const std::string& caption, long style) override {
        if (style & (wxYES_NO | wxCANCEL)) return previous->message(text, caption, style);
        const Notice notice{text, caption, style};
        if (std::find(raised.begin(), raised.end(), notice) == raised.end()) raised.push_back(notice);
        return wxOK;
    }
    void busy(bool on) override { previous->busy(on); }
    void bell() override { previous->bell(); }
    kaldex::UserSeam* previous = nullptr;
};

HoldingSeam holding;
kaldex::UserSeam* installed_before = nullptr;  // what set_user_seam had (null: the fallback)
int depth = 0;

}  // namespace

void begin_paint_notices() {
    if (depth++ > 0) return;
    raised.clear();
    holding.previous = &kaldex::user_seam();
    installed_before = kaldex::set_user_seam(&holding);
}

void end_paint_notices() {
    if (depth == 0 || --depth > 0) return;
    kaldex::set_user_seam(installed_before);
    for (const Notice& notice : raised)
        if (std::find(last_shown.begin(), last_shown.end(), notice) == last_shown.end() &&
            std::find(waiting.begin(), waiting.end(), notice) == waiting.end())
            waiting.push_back(notice);
    last_shown = raised;
    if (!waiting.empty() && !show_scheduled && wxTheApp) {
        show_scheduled = true;
        wxTheApp->CallAfter([] { show_paint_notices(); });
    }
}

void show_paint_notices() {
    show_scheduled = false;
    std::vector<Notice> now;
    now.swap(waiting);
    for (const Notice& notice : now) kaldex::ask(notice.text, notice.caption, notice.style);
}
