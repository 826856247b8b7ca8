// The help book's keyboard page, written from the menus' own table of items and shortcuts, so that
// it lists every shortcut the menus have and never one they lost; the keys that belong to no menu
// item (playback, the recording keys of the whole desktop) follow. Any thread.
#pragma once

#include <QString>

namespace VtEditor::KeyboardShortcutsPage {

// Where the page is asked for in the help book.
inline constexpr char const* bookPath = "pgs/keyboard.html";

// The page: one table per menu, a shortcut and its command on each row.
QString html();

} // namespace VtEditor::KeyboardShortcutsPage
