/*
 * Holds the part that all grid rules share: name, enabled flag, two conditions and their stream
 * form. Questions about table and design state go to the owning rule list, with neutral answers
 * when there is no owner. Subclasses extend the stream by calling the base method first and then
 * handling their own fields.
 */
#include "XKQGridRule.h"

#include "XKQCustomGridRules.h"
#include "XKQCustomGridSetting.h"
#include "XKQGridStream.h"

using namespace XKQGridStream;

// The position in this list is the enum value, so a new type needs its name at the same place and
// a matching gridRuleTypeCount.
const QStringList &gridRuleTypeNames()
{
    static const QStringList names = {
        QStringLiteral("grtFont"),         QStringLiteral("grtBackColor"),
        QStringLiteral("grtEditStyle"),    QStringLiteral("grtBoundLine"),
        QStringLiteral("grtAlignment"),    QStringLiteral("grtMargin"),
        QStringLiteral("grtReadonly"),     QStringLiteral("grtCanFocus"),
        QStringLiteral("grtHandleSymbol"), QStringLiteral("grtImage"),
        QStringLiteral("grtComment"),      QStringLiteral("grtVisible"),
        QStringLiteral("grtMerge"),        QStringLiteral("grtRejectDelete"),
        QStringLiteral("grtRejectInsert"), QStringLiteral("grtRejectInsertChild"),
        QStringLiteral("grtRejectMove"),   QStringLiteral("grtRejectLevel"),
        QStringLiteral("grtEditForm"),     QStringLiteral("grtClearCell"),
    };
    return names;
}

XKQGridRule::XKQGridRule(XKQCustomGridRules *owner)
    : m_owner(owner)
{
    // Taken once at construction; a later change of the fixed columns does not reach an existing
    // rule.
    if (m_owner && m_owner->gridSetting())
        m_colOffset = m_owner->gridSetting()->fixedCols();
}

XKQGridRule::~XKQGridRule() = default;

void XKQGridRule::setEnable(bool enable)
{
    if (enable == m_enable)
        return;
    // Set before the rebuild, so that the owner finds the new state when it collects the enabled
    // rules.
    m_enable = enable;
    if (m_owner)
        m_owner->rebuildTypeList(ruleType());
}

bool XKQGridRule::isDesigning() const
{
    return m_owner && m_owner->isDesigning();
}

QString XKQGridRule::tableName() const
{
    return m_owner ? m_owner->tableName() : QString();
}

int XKQGridRule::tableIndex() const
{
    return m_owner ? m_owner->tableIndex() : -1;
}

// The fields carry no tags, so the order and width of the reads must match saveToStream exactly.
// The flag is assigned directly, without the owner rebuild that setEnable triggers.
void XKQGridRule::loadFromStream(QIODevice *device)
{
    m_name = readShortText(device);
    m_enable = readBool(device);
    m_recordCondition = readLongText(device);
    m_fieldCondition = readLongText(device);
}

void XKQGridRule::saveToStream(QIODevice *device) const
{
    writeShortText(device, m_name);
    writeBool(device, m_enable);
    writeLongText(device, m_recordCondition);
    writeLongText(device, m_fieldCondition);
}

XKQRejectRule::XKQRejectRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
{}

void XKQRejectRule::loadFromStream(QIODevice *device)
{
    XKQGridRule::loadFromStream(device);
    m_isTree = readI32(device);
}

void XKQRejectRule::saveToStream(QIODevice *device) const
{
    XKQGridRule::saveToStream(device);
    writeI32(device, m_isTree);
}
