// What the shell lends the layers below it, installed once at start-up: the file chooser for the
// files the drawing writers write, the check of the fills before a picture, the fill stipples the
// settings build, and the crystal colours dialog of the 3D settings.
#pragma once

#include <string>
#include <vector>

void install_drawing_hooks();

// The names of the connections from the layers below to the shell that are not installed
// (those of install_drawing_hooks and of the graphics window's command map).
std::vector<std::string> missing_hooks();

// Match every fill to its face or form and offer to delete one whose face or form is gone (a
// deleted fill moves the later ones down).
void check_fills();
