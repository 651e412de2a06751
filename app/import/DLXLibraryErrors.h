// What the outside libraries say of their last failure, for the import's messages: the message a
// user reads names the reason the program was given.
#pragma once

#include <QString>

// The IFC engine's reason for this thread's last failed open; empty when it gave none.
QString ifcEngineError();
// The schema the header names of the file the IFC engine's last open on this thread refused for
// it (the engine reads IFC2X3 only); empty when the last open failed otherwise or succeeded.
QString ifcEngineUnreadSchema();
// The package library's last error; empty when it gave none.
QString packageLibraryError();
// The message and, on a line of its own, the reason when there is one.
QString withReason(const QString &message, const QString &reason);
