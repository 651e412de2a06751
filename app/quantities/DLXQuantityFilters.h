// Record filters built from what the user typed. The text goes into the filter as a quoted
// literal and is matched as typed: the engine's "like" has no escape for its wildcards, so a
// search for a part of a text is a case-insensitive position test instead.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Records whose field contains the text, without regard to case.
QString containsFilter(const QString &field, const QString &text);
// Records whose field equals the text.
QString equalsFilter(const QString &field, const QString &text);
// The filters joined with "or".
QString anyOf(const QStringList &filters);
// Records whose "ID" is one of the ids (a hashed list, whatever its length); none for no ids.
QString idFilter(const QList<int> &ids);
