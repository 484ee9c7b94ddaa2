/*
 * Gives a list box's hidden column header a normal font weight by tagging its GTK tree view with a
 * style class, which one rule added to the widget's screen matches.
 */
#include "list_header_style.h"

#include <gtk/gtk.h>
#include <wx/listbox.h>

#include <string>

namespace {

constexpr const char* plain_header_class = "kaldex-plain-header";

// One rule for the whole screen, above the theme and below the user's own style sheet.
void install_plain_header_rule(GdkScreen* screen) {
    static bool installed = false;
    if (installed) return;
    // Set before the sheet is loaded, so a failed load is not tried again by later calls.
    installed = true;
    const std::string css = std::string("treeview.") + plain_header_class + " header button { font-weight: normal; }\n";
    GtkCssProvider* provider = gtk_css_provider_new();
    if (gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr))
        gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The screen holds its own reference to an added provider, so this drops just the one made
    // here.
    g_object_unref(provider);
}

}  // namespace

void plain_hidden_header(wxListBox& list) {
    GtkWidget* outer = list.GetHandle();
    GtkWidget* view = outer && GTK_IS_BIN(outer) ? gtk_bin_get_child(GTK_BIN(outer)) : nullptr;
    if (!view || !GTK_IS_TREE_VIEW(view) || gtk_tree_view_get_headers_visible(GTK_TREE_VIEW(view))) return;
    GdkScreen* screen = gtk_widget_get_screen(view);
    if (!screen) return;
    install_plain_header_rule(screen);
    gtk_style_context_add_class(gtk_widget_get_style_context(view), plain_header_class);
}
