#pragma once

// What screen readers need beyond each control's own interface, installed once for the program:
// - a popup menu a window opens itself (the list's context menu) is listed among the window's
//   children while it is open, as a menu bar lists its menus, so a reader walking down from the
//   window finds it and its items;
// - a window that appears announces its title, which may have changed while it was hidden.
namespace AccessibleTree {

void install();

} // namespace AccessibleTree
