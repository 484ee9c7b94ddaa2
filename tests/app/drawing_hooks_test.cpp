// Every connection from the drawing, dialog and file layers up to the shell is installed by the
// start-up, and nothing installs one behind its back before that.
#include "app_test_env.h"

#include "drawing_hooks.h"

using namespace app_test;

TEST(DrawingHooks, StartUpInstallsEveryConnection) {
    const std::vector<std::string> every = {"output file request", "fill check",     "pattern bitmap maker",
                                            "crystal colours dialog", "graphics window wiring", "canvas pick",
                                            "canvas resize",         "forms changed"};
    EXPECT_EQ(missing_hooks(), every) << "a connection is installed before the start-up";
    start_shell();
    EXPECT_EQ(missing_hooks(), std::vector<std::string>{});
    close_windows();
}
