// IFC files changed in code for the tests: a copy of a file as its author's next version would
// be, with some of its objects gone or a property added.
#pragma once

#include <QString>
#include <QStringList>

namespace importtest {

class IfcCopy
{
public:
    // Empty when the file cannot be read.
    explicit IfcCopy(const QString &source);

    // Removes the first `count` standard-case walls. Lists that name a removed entity lose it;
    // an entity that names one outside a list, or whose list it emptied, goes too (and so on for
    // what names that one). Answers the number of walls removed.
    int removeWalls(int count);
    // Gives the first entity of the type a property set of one text property.
    bool addProperty(const QString &entityType, const QString &setName, const QString &name,
                     const QString &value);
    bool save(const QString &target) const;

private:
    QStringList m_lines;
    int m_nextId = 0;
};

} // namespace importtest
