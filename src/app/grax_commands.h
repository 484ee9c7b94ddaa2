// The command map of the graphics window: every command id with the event that carries it and the
// free function that serves it, and the update-UI rules of its menu items.
#pragma once

class GraxFrame;

// A command handler: runs with the graphics window that received the command.
using GraxHandler = void (*)(GraxFrame& window);

// The event that carries a command.
enum class GraxEvent { menu, button, choice, list_dclick, radiobox, checkbox, text };

struct GraxCommand {
    int id;
    GraxEvent event;
    GraxHandler handler;
};

// Every command of the graphics window, one entry per id and event; count in *size.
const GraxCommand* grax_command_table(int* size);

// The handler of an id and event, or null when the window does not serve it (it passes on to
// the start window).
GraxHandler grax_handler(int id, GraxEvent event);

// Bind every entry of the table, the recent-file range and the update-UI rules to the window.
void bind_grax_commands(GraxFrame& window);

// What a new graphics window gets from the commands: the bindings above, the held-key idle
// handler, the close handler and the side bars.
void wire_graphics_window(GraxFrame& window);

// State of a menu item from the shared state: enabled, and for check items with a rule the mark
// (-1: no rule, the item keeps its own mark).
struct MenuItemState {
    bool enabled = true;
    int checked = -1;
};
MenuItemState grax_menu_state(int id);

// The ids that grax_menu_state has a rule for; count in *size.
const int* grax_ruled_ids(int* size);
