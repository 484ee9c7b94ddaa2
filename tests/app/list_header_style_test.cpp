// The right bar's form list: its hidden column header loads no bold face, and the header takes the
// normal weight only where it is hidden.
#include "app_test_env.h"

#include <gtk/gtk.h>
#include <wx/listbox.h>

#include <fstream>
#include <string>

#include "graphics_window.h"
#include "list_header_style.h"
#include "right_panel.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace list_header_style_test_file {
using namespace app_test;

namespace {

bool bold_face_mapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/fonts/") != std::string::npos && line.find("Bold") != std::string::npos) return true;
    return false;
}

GtkTreeView* tree_of(wxListBox& list) {
    return GTK_TREE_VIEW(gtk_bin_get_child(GTK_BIN(list.GetHandle())));
}

bool plain_header(wxListBox& list) {
    return gtk_style_context_has_class(gtk_widget_get_style_context(GTK_WIDGET(tree_of(list))),
                                       "kaldex-plain-header");
}

}  // namespace

TEST(ListHeader, FirstCrystalWindowLoadsNoBoldFace) {
    const std::string dir = make_temp_dir("kaldex_header_");
    start_shell();
    open_example(dir, "cube.kdx");
    GraxFrame* window = graphics_window();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->rightbar, nullptr);
    window->Update();
    settle();
    EXPECT_TRUE(plain_header(*window->rightbar->formlist));
    EXPECT_FALSE(bold_face_mapped());

    // A list whose header is shown keeps the theme's header.
    auto* shown = new wxListBox(window->rightbar, wxID_ANY);
    gtk_tree_view_set_headers_visible(tree_of(*shown), TRUE);
    plain_hidden_header(*shown);
    EXPECT_FALSE(plain_header(*shown));
    shown->Destroy();
    close_windows();
    remove_dir(dir);
}

}  // namespace list_header_style_test_file
