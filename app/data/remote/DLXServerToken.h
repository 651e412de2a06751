// The shared secret of a data server that listens beyond the loopback address: a file of at
// least 32 bytes that only its owner may read or write. Clients present it in their first call.
#pragma once

#include <QByteArray>
#include <QString>

constexpr int MinimumServerTokenSize = 32;

// The token; empty with 'error' set when the file is missing, too short or open to others.
QByteArray readServerToken(const QString &path, QString *error);
// Writes a new token of 32 random bytes (as 64 hex digits) with owner-only permissions.
bool createServerToken(const QString &path, QString *error);
