// SPDX-License-Identifier: MIT
#pragma once
// Creates the windows once, in the order that makes the first one the application's main window:
// closing that window ends the event loop. A start that shows the list editor makes all seven at
// once; a start in the tray makes the resident form alone, and the list editor with the five
// dialogs at their first use (the window shown from the tray menu), so that a program that stays
// in the tray holds no more than it uses.
class QWidget;

namespace swh {

// With `showMainWindow` the list editor comes first, else the resident form. Returns the first.
QWidget* CreateForms(bool showMainWindow);
// Makes the list editor and the dialogs when they are not made yet; returns the list editor.
QWidget* EnsureMainWindow();
// The exit command's path without its question: the list editor's close writes setting.ini and
// closes the resident form; without a list editor, the resident form's record, read from the
// same file and never changed without the editor, is written in its place.
void CloseForms();
// Deletes every window that CreateForms made, once the event loop has ended.
void DestroyForms();

} // namespace swh
