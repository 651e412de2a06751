/*
 * Maps numeric codes to translated texts through constant key tables, where a key's position is
 * its code. The free functions translate on each call, while DLXRebarCodeTexts translates whole
 * tables in its constructor and then only indexes them. Both ways give an empty text for a code
 * outside the table.
 */
#include "DLXRebarCodeTexts.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// QT_TRANSLATE_NOOP only marks a key for the translation tools and leaves it as it is. Inserting
// or reordering entries shifts the codes, so the order must match the stored values.
const char *const typeKeys[] = {
    QT_TRANSLATE_NOOP("DLXLinkBarDefine", "bdtPTGJ"),
    QT_TRANSLATE_NOOP("DLXLinkBarDefine", "bdtLZDLGJ"),
    QT_TRANSLATE_NOOP("DLXLinkBarDefine", "bdtLZNGJ"),
    QT_TRANSLATE_NOOP("DLXLinkBarDefine", "bdtYYLGJX"),
    QT_TRANSLATE_NOOP("DLXLinkBarDefine", "bdtYYLGJ"),
};
const char *const classKeys[] = {
    QT_TRANSLATE_NOOP("DLXLinkBarDefine", "blbStraight"),
    QT_TRANSLATE_NOOP("DLXLinkBarDefine", "blbHoop"),
    QT_TRANSLATE_NOOP("DLXLinkBarDefine", "blbMeasure"),
    QT_TRANSLATE_NOOP("DLXLinkBarDefine", "blbMeasure2"),
};
const char *const jointKeys[] = {
    QT_TRANSLATE_NOOP("DLXLinkBarDefine", "jtBZ"),
    QT_TRANSLATE_NOOP("DLXLinkBarDefine", "jtDMH"),
    QT_TRANSLATE_NOOP("DLXLinkBarDefine", "jtSMH"),
    QT_TRANSLATE_NOOP("DLXLinkBarDefine", "jtDZYLH"),
    QT_TRANSLATE_NOOP("DLXLinkBarDefine", "jtZLWLJ"),
    QT_TRANSLATE_NOOP("DLXLinkBarDefine", "jtLWLJ"),
    QT_TRANSLATE_NOOP("DLXLinkBarDefine", "jtDH"),
    QT_TRANSLATE_NOOP("DLXLinkBarDefine", "jtTGJY"),
    QT_TRANSLATE_NOOP("DLXLinkBarDefine", "jtZLW"),
    QT_TRANSLATE_NOOP("DLXLinkBarDefine", "jtQYH"),
};

// N is deduced from the table, so the range check follows its length: joint code 3 finds
// "jtDZYLH", and 10 is already outside.
template<size_t N>
QString translated(const char *const (&keys)[N], int code)
{
    if (code < 0 || code >= int(N))
        return QString();
    // Without an installed translation Qt returns the key itself, not an empty text.
    return QCoreApplication::translate("DLXLinkBarDefine", keys[code]);
}

template<size_t N>
QStringList allTranslated(const char *const (&keys)[N])
{
    QStringList texts;
    for (int code = 0; code < int(N); ++code)
        texts.append(translated(keys, code));
    return texts;
}

} // namespace

QString rebarTypeText(int type)
{
    return translated(typeKeys, type);
}

QString rebarClassText(int barLb)
{
    return translated(classKeys, barLb);
}

QString jointTypeText(int jointType)
{
    return translated(jointKeys, jointType);
}

// The texts are fixed at construction; an object kept across a language change still gives the old
// ones.
DLXRebarCodeTexts::DLXRebarCodeTexts()
    : m_types(allTranslated(typeKeys))
    , m_classes(allTranslated(classKeys))
    , m_joints(allTranslated(jointKeys))
{}
