// The names of the properties an inherited sub-model field overrides. Names keep the order they
// were added in, so that two writes of one definition give the same bytes.
#pragma once

#include <QStringList>

class QIODevice;

class TVQSubModelFieldPropNames
{
public:
    virtual ~TVQSubModelFieldPropNames() = default;

    // Names are trimmed and compared with regard to case; adding a present name does nothing.
    void add(const QString &name);
    void remove(const QString &name) { m_names.removeOne(name.trimmed()); }
    bool contains(const QString &name) const { return m_names.contains(name.trimmed()); }
    void clear() { m_names.clear(); }
    bool isEmpty() const { return m_names.isEmpty(); }
    QStringList names() const { return m_names; }
    // The names joined by ";".
    QString text() const { return m_names.join(QLatin1Char(';')); }
    // Clears, then adds every non-empty part between ";".
    void setText(const QString &text);
    void assign(const TVQSubModelFieldPropNames &other) { m_names = other.m_names; }
    bool operator==(const TVQSubModelFieldPropNames &other) const;

    void save(QIODevice *device) const;
    void load(QIODevice *device);

private:
    QStringList m_names;
};
