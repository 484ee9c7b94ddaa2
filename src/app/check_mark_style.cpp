/*
 * Puts the theme's bitmap check and radio marks ahead of its vector ones through a small style
 * sheet. prefer_bitmap_check_marks adds the sheet only if the theme, the scale of every monitor
 * and the bitmaps all allow it. The provider is kept in installed, which on_theme_change uses to
 * take the sheet away again.
 */
#include "check_mark_style.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* assets = "/org/gtk/libgtk/theme/Adwaita/assets/";
constexpr const char* marks[] = {"check-symbolic", "bullet-symbolic", "dash-symbolic"};

GtkCssProvider* installed = nullptr;

// The theme named by the settings, unless the environment names another one.
bool default_theme() {
    const char* forced = std::getenv("GTK_THEME");
    // A non-empty GTK_THEME decides alone; the setting is then not read.
    if (forced && *forced) return std::strcmp(forced, "Adwaita") == 0 || std::strcmp(forced, "Adwaita:dark") == 0;
    gchar* name = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-theme-name", &name, nullptr);
    const bool adwaita = name && (std::strcmp(name, "Adwaita") == 0 || std::strcmp(name, "Adwaita-dark") == 0);
    // g_object_get returned a copy that belongs to the caller.
    g_free(name);
    return adwaita;
}

bool unscaled(GdkDisplay* display) {
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
        if (gdk_monitor_get_scale_factor(gdk_display_get_monitor(display, i)) != 1) return false;
    return true;
}

bool bitmaps_present() {
    for (const char* mark : marks) {
        const std::string path = std::string(assets) + mark + ".symbolic.png";
        // Looked up beforehand, because a rule naming an absent image would leave the mark
        // undrawn.
        if (!g_resources_get_info(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr, nullptr, nullptr)) return false;
    }
    return true;
}

std::string mark_rule(const char* selector, const char* mark) {
    // The recolouring makes the bitmap follow the widget's text colour, as symbolic icons do.
    return std::string(selector) + " { -gtk-icon-source: -gtk-recolor(url(\"resource://" + assets + mark +
           ".symbolic.png\")); }\n";
}

// Another theme chosen while the program runs gets its own marks back.
void on_theme_change(GtkSettings*, GParamSpec*, gpointer) {
    if (!installed || default_theme()) return;
    gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(installed));
    // Drops the reference held since the provider was created.
    g_object_unref(installed);
    installed = nullptr;
}

}  // namespace

void prefer_bitmap_check_marks() {
    GdkScreen* screen = gdk_screen_get_default();
    // The settings are tested before default_theme, which reads them.
    if (installed || !screen || !gtk_settings_get_default() || !default_theme()) return;
    if (!unscaled(gdk_screen_get_display(screen)) || !bitmaps_present()) return;

    const std::string css = mark_rule("check:checked", "check-symbolic") +
                            mark_rule("check:indeterminate", "dash-symbolic") +
                            mark_rule("radio:checked", "bullet-symbolic") +
                            mark_rule("radio:indeterminate", "dash-symbolic");
    GtkCssProvider* provider = gtk_css_provider_new();
    if (!gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr)) {
        g_object_unref(provider);
        return;
    }
    // Above the theme, which sits at the settings' priority; below the user's own style sheet.
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    installed = provider;
    // A function static is set up once, so the handler is connected a single time even if the
    // sheet is installed again.
    static const bool watching =
        g_signal_connect(gtk_settings_get_default(), "notify::gtk-theme-name", G_CALLBACK(on_theme_change), nullptr) != 0;
    (void)watching;
}
