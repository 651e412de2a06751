// What the outside libraries say of their last failure, for the import's messages: the message a
// user reads names the reason the program was given.
#pragma once

#include <QString>

// The IFC engine's reason for this thread's last failed open; empty when it gave none.
QString ifcEngineError();
// The package library's last error; empty when it gave none.
QString packageLibraryError();
// The message and, on a line of its own, the reason when there is one.
QString withReason(const QString &message, const QString &reason);
