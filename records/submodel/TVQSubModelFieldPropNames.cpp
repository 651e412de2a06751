/*
 * Keeps a list of distinct property names and turns it into ";"-joined text and back; save and
 * load pass that text through the stream helpers, and loading replaces the earlier names.
 */
#include "TVQSubModelFieldPropNames.h"

#include "TVQSubModelStreamIO.h"

#include <QSet>

void TVQSubModelFieldPropNames::add(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (!m_names.contains(trimmed))
        m_names.append(trimmed);
}

void TVQSubModelFieldPropNames::setText(const QString &text)
{
    clear();
    for (const QString &name : text.split(QLatin1Char(';'))) {
        // add would accept an empty name, so blank parts are dropped here: "A; ;B;A" gives A and
        // B.
        if (!name.trimmed().isEmpty())
            add(name);
    }
}

bool TVQSubModelFieldPropNames::operator==(const TVQSubModelFieldPropNames &other) const
{
    // Equal sets, whatever order they were filled in.
    return QSet<QString>(m_names.begin(), m_names.end()) ==
           QSet<QString>(other.m_names.begin(), other.m_names.end());
}

void TVQSubModelFieldPropNames::save(QIODevice *device) const
{
    tvqsubmodel::writeLongText(device, text());
}

void TVQSubModelFieldPropNames::load(QIODevice *device)
{
    setText(tvqsubmodel::readLongText(device));
}
