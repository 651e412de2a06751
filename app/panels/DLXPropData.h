// The rows of the property table: a row item gives a text and a background per column.
#pragma once

#include <QString>
#include <QVariant>

class DLXPropDataBase
{
public:
    virtual ~DLXPropDataBase() = default;
    virtual QString text(int column) const = 0;
    virtual QVariant background(int column) const;
};

// One property: its display name in column 0, its value in the others.
class DLXEdoPropData : public DLXPropDataBase
{
public:
    DLXEdoPropData(const QString &displayName, const QString &value)
        : m_displayName(displayName)
        , m_value(value)
    {}
    QString text(int column) const override { return column == 0 ? m_displayName : m_value; }

private:
    QString m_displayName;
    QString m_value;
};
