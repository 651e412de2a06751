/*
 * Edits a copy of an IFC file held as text lines: it removes walls with what depends on them, or
 * adds a property to an entity. The constructor loads the lines and finds the next free id, the
 * edits change the lines in memory, and save writes them out. Entity lines are split by one
 * regular expression; parseList and writeList turn their parameters into a tree and back, so
 * dropRemoved can take references out of nested lists.
 */
#include "IfcEdits.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace importtest {
namespace {

// One parameter of a STEP entity: a plain value, or a list of parameters (after the type name of
// a typed value, held in value).
struct Parameter
{
    // Kept as written, with the quotes of a string. For IFCLABEL('x') it holds the type name, and
    // list holds the single item 'x'.
    QString value;
    QList<Parameter> list;
    bool isList = false;
};

// Parses the parameters from `at`, which follows an opening parenthesis, up to its closing one.
QList<Parameter> parseList(const QString &text, int &at)
{
    // The position is shared with the caller and ends up behind the closing parenthesis, so an
    // outer list goes on right after a nested one. "#5,(#6,#7),$)" yields three items, the second
    // a list of two.
    QList<Parameter> items;
    Parameter current;
    bool any = false;
    while (at < text.size()) {
        const QChar c = text.at(at++);
        if (c == QLatin1Char('\'')) {
            current.value += c;
            // Quotes inside a string are doubled.
            while (at < text.size()) {
                const QChar s = text.at(at++);
                current.value += s;
                if (s == QLatin1Char('\'')) {
                    if (at < text.size() && text.at(at) == QLatin1Char('\''))
                        current.value += text.at(at++);
                    else
                        break;
                }
            }
            any = true;
        } else if (c == QLatin1Char('(')) {
            current.isList = true;
            current.list = parseList(text, at);
            any = true;
        } else if (c == QLatin1Char(',') || c == QLatin1Char(')')) {
            // The flag tells an empty list from an empty item: "()" yields no items, while a comma
            // closes an item even if nothing was read for it.
            if (any || c == QLatin1Char(','))
                items.append(current);
            current = Parameter();
            any = false;
            if (c == QLatin1Char(')'))
                return items;
        } else {
            current.value += c;
            any = true;
        }
    }
    // Reached when the text ends without a closing parenthesis; the item still being read is not
    // included.
    return items;
}

QString writeList(const QList<Parameter> &items)
{
    QStringList parts;
    for (const Parameter &item : items)
        parts << (item.isList ? item.value + writeList(item.list) : item.value);
    return QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

// False when the entity has to go: it names a removed one outside a list, or a list of it lost
// its last item.
bool dropRemoved(QList<Parameter> &items, const QSet<QString> &removed, bool inList)
{
    // Runs backwards so that removing an item does not shift those still to be visited. With #6
    // removed, the list (#6,#7) becomes (#7) and the entity stays; with both removed the list runs
    // empty and the entity goes. A list that was empty from the start is no reason to go. After a
    // false result the items may be half edited and should be discarded.
    for (int i = items.size() - 1; i >= 0; --i) {
        Parameter &item = items[i];
        if (item.isList) {
            const bool wasEmpty = item.list.isEmpty();
            if (!dropRemoved(item.list, removed, true) || (!wasEmpty && item.list.isEmpty()))
                return false;
        } else if (removed.contains(item.value.trimmed())) {
            if (!inList)
                return false;
            items.removeAt(i);
        }
    }
    return true;
}

bool namesAny(const QString &line, const QSet<QString> &ids)
{
    // Takes all the digits, so #12 is not found inside #123. It also matches the line's own id and
    // text inside strings, so a hit only marks a line for the full parse.
    static const QRegularExpression reference(QStringLiteral("#\\d+"));
    QRegularExpressionMatchIterator it = reference.globalMatch(line);
    while (it.hasNext()) {
        if (ids.contains(it.next().captured()))
            return true;
    }
    return false;
}

// Non-ASCII text as the STEP files write it: \X2\ with the UTF-16 code units in hex.
QString stepText(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            out += c;
        else
            out += QStringLiteral("\\X2\\%1\\X0\\")
                       .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                       .toUpper();
    }
    return out;
}

const QRegularExpression &entityLine()
{
    // Matches an entity that stands on a single line. The parameters are captured without their
    // closing parenthesis, and trailing white space such as a carriage return is tolerated.
    static const QRegularExpression entity(
        QStringLiteral("^(#\\d+)=([A-Z0-9_]+)\\((.*)\\);\\s*$"));
    return entity;
}

} // namespace

IfcCopy::IfcCopy(const QString &source)
{
    QFile in(source);
    // A source that cannot be opened leaves no lines, which save later reports as false.
    if (!in.open(QIODevice::ReadOnly))
        return;
    // Latin-1 maps each byte to one character, so untouched text goes back out byte for byte in
    // save.
    m_lines = QString::fromLatin1(in.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : qAsConst(m_lines)) {
        const QRegularExpressionMatch match = entityLine().match(line);
        // Keeps the next id above the highest one in use: with #120 as the highest it becomes 121.
        if (match.hasMatch())
            m_nextId = std::max(m_nextId, match.captured(1).mid(1).toInt() + 1);
    }
}

int IfcCopy::removeWalls(int count)
{
    QSet<QString> removed;
    for (const QString &line : qAsConst(m_lines)) {
        const QRegularExpressionMatch match = entityLine().match(line);
        if (removed.size() < count && match.hasMatch() &&
            match.captured(2) == QLatin1String("IFCWALLSTANDARDCASE"))
            removed.insert(match.captured(1));
    }
    // Taken before the loop below adds dependent entities to the set. It is smaller than count
    // when the file has fewer walls.
    const int walls = removed.size();
    // Entities that go take what names them along, until nothing more goes.
    for (bool changed = true; changed;) {
        changed = false;
        for (QString &line : m_lines) {
            if (!namesAny(line, removed))
                continue;
            const QRegularExpressionMatch match = entityLine().match(line);
            if (!match.hasMatch())
                continue;
            if (removed.contains(match.captured(1))) {
                // Lines are only emptied here, since taking them out would disturb the running
                // iteration; removeAll drops them at the end, along with lines that were empty
                // before.
                line.clear();
                continue;
            }
            // parseList reads up to a closing parenthesis, which the expression left out of the
            // capture.
            const QString text = match.captured(3) + QLatin1Char(')');
            int at = 0;
            QList<Parameter> parameters = parseList(text, at);
            if (!dropRemoved(parameters, removed, false)) {
                removed.insert(match.captured(1));
                line.clear();
                changed = true;
                continue;
            }
            line = match.captured(1) + QLatin1Char('=') + match.captured(2) +
                   writeList(parameters) + QLatin1Char(';');
        }
    }
    m_lines.removeAll(QString());
    return walls;
}

bool IfcCopy::addProperty(const QString &entityType, const QString &setName, const QString &name,
                          const QString &value)
{
    // The first entity of the type gets the property; without one, nothing is changed and no ids
    // are used up.
    int owner = -1;
    QString object, history;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QRegularExpressionMatch match = entityLine().match(m_lines.at(i));
        if (match.hasMatch() && match.captured(2) == entityType) {
            int at = 0;
            const QList<Parameter> parameters = parseList(match.captured(3) + QLatin1Char(')'), at);
            object = match.captured(1);
            // The second parameter, the owner history reference, is reused for the new set and the
            // link.
            history = parameters.value(1).value;
            owner = i;
            break;
        }
    }
    if (owner < 0)
        return false;
    // Global ids of 22 characters that no authoring tool hands out.
    const auto globalId = [](int id) {
        // The id in decimal, padded with zeros to 22 places, so different ids give different
        // global ids.
        return QStringLiteral("'%1'").arg(id, 22, 10, QLatin1Char('0'));
    };
    // Consecutive ids: from 121 on, the property is #121, the set #122 and the link #123, which
    // ties the set to the object.
    const int property = m_nextId++, set = m_nextId++, link = m_nextId++;
    // Both texts go in with one arg call, so a "%3" inside the name is not taken for the place of
    // the value.
    m_lines.insert(owner + 1,
                   QStringLiteral("#%1=IFCPROPERTYSINGLEVALUE('%2',$,IFCLABEL('%3'),$);")
                       .arg(property)
                       .arg(stepText(name), stepText(value)));
    m_lines.insert(owner + 2, QStringLiteral("#%1=IFCPROPERTYSET(%2,%3,'%4',$,(#%5));")
                                  .arg(set)
                                  .arg(globalId(set), history, stepText(setName))
                                  .arg(property));
    m_lines.insert(owner + 3,
                   QStringLiteral("#%1=IFCRELDEFINESBYPROPERTIES(%2,%3,$,$,(%4),#%5);")
                       .arg(link)
                       .arg(globalId(link), history, object)
                       .arg(set));
    return true;
}

bool IfcCopy::save(const QString &target) const
{
    QFile out(target);
    // A copy without lines returns before the target is opened, so an existing file there is not
    // truncated.
    return !m_lines.isEmpty() && out.open(QIODevice::WriteOnly) &&
           out.write(m_lines.join(QLatin1Char('\n')).toLatin1()) > 0;
}

} // namespace importtest
