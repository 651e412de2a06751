// Opens an attached file with the desktop's application for its type, through one handler that
// tests replace. A program file is never started.
#pragma once

#include <QString>

#include <functional>

using DLXAccessoryOpenHandler = std::function<bool(const QString &path)>;

// Installs the handler and returns the previous one; an empty handler restores the desktop's.
DLXAccessoryOpenHandler setAccessoryOpenHandler(DLXAccessoryOpenHandler handler);
// False for a missing or executable file and when the desktop cannot open it.
bool openAccessoryFile(const QString &path);
