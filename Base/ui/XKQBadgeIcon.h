// A red count badge drawn onto an icon, and a desktop shortcut given that icon.
#pragma once

#include <QString>

// Writes the icon with the number on a red disc in its upper right part into the icon's
// folder under "temp/" (made when missing), and returns the new file's path. No file is
// written when the icon cannot be read; the path is returned all the same.
QString makeBadgeIcon(const QString &iconPath, int number);
// Gives the desktop entry (".desktop" file) at linkPath the icon, badged with the number
// (at most 99) unless it is 0, and saves the entry atomically. False, with nothing written,
// when linkPath is no desktop entry or it cannot be saved.
bool setShortcutBadge(const QString &linkPath, const QString &iconPath, int number);
