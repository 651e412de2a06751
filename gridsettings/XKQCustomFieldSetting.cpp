/*
 * Holds the base state of a cell's field setting and moves it to and from the binary stream. When
 * prepare() runs, it checks the edit name and then the effective save name through the virtual
 * name checks, calls the two subclass hooks and last validates the extended property definitions.
 * A raise at one step keeps the later ones from running.
 */
#include "XKQCustomFieldSetting.h"

#include "XKQFieldSettingException.h"
#include "XKQFormat.h"
#include "XKQGridStream.h"
#include "XKQTr.h"

using namespace XKQGridStream;

XKQCustomFieldSetting::XKQCustomFieldSetting() = default;

XKQCustomFieldSetting::~XKQCustomFieldSetting() = default;

QString XKQCustomFieldSetting::dataFieldText(int) const
{
    return QString();
}

// With this answer, prepare() raises for a non-empty edit or save name unless a subclass overrides
// the check.
bool XKQCustomFieldSetting::isValidFieldName(const QString &) const
{
    return false;
}

bool XKQCustomFieldSetting::isValidLinkedFieldName(const QString &) const
{
    return false;
}

void XKQCustomFieldSetting::setMarked(bool) {}

// Strips one leading mark before the lookup: "&Total" must pass the linked check and then the
// ordinary one as "Total", while "#Total" goes only through the ordinary one. The linked message
// quotes the name with its mark.
void XKQCustomFieldSetting::checkName(const QString &source,
                                      const QString &illegalNameMessage) const
{
    QString name = source;
    if (name.startsWith(QLatin1Char('&'))) {
        name = name.mid(1);
        if (!isValidLinkedFieldName(name))
            throw XKQFieldSettingException(
                TVQ::tr("Table [%1] has illegal field name [%2]").arg(tableName(), source),
                tableIndex(), index());
    } else if (name.startsWith(QLatin1Char('#'))) {
        name = name.mid(1);
    }
    if (!isValidFieldName(name))
        throw XKQFieldSettingException(illegalNameMessage, tableIndex(), index());
}

void XKQCustomFieldSetting::prepare()
{
    if (!m_editFieldName.isEmpty())
        checkName(
            m_editFieldName,
            TVQ::tr("Invalid Edit Field Name[%1] of Table[%2]").arg(m_editFieldName, tableName()));
    // An empty save name means the edited value goes back to the edit field, so that name is
    // checked here.
    const QString saveName = m_saveFieldName.isEmpty() ? m_editFieldName : m_saveFieldName;
    if (!saveName.isEmpty())
        checkName(saveName,
                  formatArg(formatArg(TVQ::tr("Table[%s] has a valide written field name[%s]"),
                                      tableName(), QStringLiteral("%s")),
                            saveName, QStringLiteral("%s")));
    prepareDisplayHook();
    prepareSaveHook();
    m_extPropDefs->validate();
}

void XKQCustomFieldSetting::beginUpdate()
{
    m_extPropDefs->dropIndex();
}

// The first character of the expression is dropped without a look at it: "= Price" gives "Price".
QString XKQCustomFieldSetting::displayFieldName() const
{
    if (m_displayExpr.isEmpty())
        return m_editFieldName;
    return m_displayExpr.mid(1).trimmed();
}

// A field without an expression shows itself: edit name "Price" gives "=Price".
QString XKQCustomFieldSetting::effectiveDisplayExpr() const
{
    if (m_displayExpr.isEmpty() && !m_editFieldName.isEmpty())
        return QLatin1Char('=') + m_editFieldName;
    return m_displayExpr;
}

void XKQCustomFieldSetting::copyUnstreamedMembers(const XKQCustomFieldSetting &source)
{
    m_extPropDefs->assign(*source.m_extPropDefs);
}

// The values carry no tags, so this order must match saveToStream(). The plain-field flag and the
// extended property definitions are not in the stream and keep their present values.
void XKQCustomFieldSetting::loadFromStream(QIODevice *device)
{
    m_mergeId = readI32(device);
    m_editFieldName = readShortText(device);
    m_displayExpr = readLongText(device);
    m_saveFieldName = readShortText(device);
    m_saveRule = readLongText(device);
    m_nullValDisplayStr = readLongText(device);
    m_extData = readLongText(device);
    m_editTextIsDisplayText = readBool(device);
    m_editorName = readShortText(device);
    m_cellIdentity = readLongText(device);
    m_cellFormat.loadFromStream(device);
}

void XKQCustomFieldSetting::saveToStream(QIODevice *device) const
{
    writeI32(device, m_mergeId);
    writeShortText(device, m_editFieldName);
    writeLongText(device, m_displayExpr);
    writeShortText(device, m_saveFieldName);
    writeLongText(device, m_saveRule);
    writeLongText(device, m_nullValDisplayStr);
    writeLongText(device, m_extData);
    writeBool(device, m_editTextIsDisplayText);
    writeShortText(device, m_editorName);
    writeLongText(device, m_cellIdentity);
    m_cellFormat.saveToStream(device);
}
