#pragma once

#include "GStringObjectList.h"

#include <QHash>

// A string object list that answers indexOf and indexOfName from hash indexes, rebuilt lazily
// after a change. Where several items share a key the last of them answers.
class GHashedStringObjectList : public GStringObjectList
{
public:
    GHashedStringObjectList() = default;
    ~GHashedStringObjectList() override;

    int indexOf(const QString &s) const override;
    int indexOfName(const QString &name) const override;

protected:
    void changed() override;

private:
    QString keyOf(const QString &text) const;

    mutable QHash<QString, int> m_stringIndex;
    mutable QHash<QString, int> m_nameIndex;
    mutable bool m_stringIndexValid = false;
    mutable bool m_nameIndexValid = false;
};
