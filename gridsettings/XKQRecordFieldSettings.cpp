/*
 * Implements the cells of a record grid and the list that owns them. A cell keeps no position or
 * table name of its own: it asks its list for the index, and the document behind the list for the
 * column count and record settings. In the stream a cell adds its data source number and password
 * switch after the base block. The grid reorders cells by emptying the list with takeAll and
 * refilling it with adopt.
 */
#include "XKQRecordFieldSettings.h"

#include "XKQException.h"
#include "XKQGridExpression.h"
#include "XKQGridStream.h"
#include "XKQOwnedRows.h"
#include "XKQRecordGridSetting.h"
#include "XKQRecordSettings.h"

using namespace XKQGridStream;

XKQRecordFieldSetting::XKQRecordFieldSetting(XKQRecordFieldSettings *owner)
    : m_owner(owner)
{}

XKQRecordGridSetting *XKQRecordFieldSetting::document() const
{
    return m_owner->owner();
}

void XKQRecordFieldSetting::prepare()
{
    try {
        m_marked = false;
        XKQCustomFieldSetting::prepare();
        // Reached only when the base step succeeds. If that raises and the document ignores
        // invalid cells, the condition prepared earlier stays in place.
        m_preparedVisibleCondition = stripExpressionPrefix(m_visibleCondition);
    } catch (const XKQException &) {
        if (!document()->ignoreInvalidCell())
            throw;
    }
}

void XKQRecordFieldSetting::beginUpdate()
{
    XKQCustomFieldSetting::beginUpdate();
    m_marked = false;
}

int XKQRecordFieldSetting::index() const
{
    return m_owner->indexOf(this);
}

void XKQRecordFieldSetting::loadFromStream(QIODevice *device)
{
    XKQCustomFieldSetting::loadFromStream(device);
    // A number that names no record setting is kept: such a cell has no table.
    m_dataSourceId = readI32(device);
    m_isPasswordChar = readBool(device);
}

void XKQRecordFieldSetting::saveToStream(QIODevice *device) const
{
    XKQCustomFieldSetting::saveToStream(device);
    writeI32(device, m_dataSourceId);
    writeBool(device, m_isPasswordChar);
}

void XKQRecordFieldSetting::checkRunState() const
{
    if (isDesigning())
        raiseXKQException(QStringLiteral("TVQGridSetting_SNeedRunState"));
}

bool XKQRecordFieldSetting::isDesigning() const
{
    return document()->isUpdating();
}

int XKQRecordFieldSetting::tableIndex() const
{
    const int columns = document()->colCount();
    // Cells lie row by row, so the division gives the row: with 4 columns, cell 9 is in row 2. A
    // grid without columns gives -1 instead of dividing by zero.
    return columns > 0 ? index() / columns : -1;
}

QString XKQRecordFieldSetting::tableName() const
{
    const XKQRecordSettings *sources = document()->recordSettings();
    if (m_dataSourceId < 0 || m_dataSourceId >= sources->count())
        return QString();
    return sources->item(m_dataSourceId)->tableName();
}

XKQCustomGridSetting *XKQRecordFieldSetting::gridSetting() const
{
    return document();
}

XKQRecordFieldSettings::XKQRecordFieldSettings(XKQRecordGridSetting *owner)
    : m_owner(owner)
{}

XKQRecordFieldSettings::~XKQRecordFieldSettings() = default;

XKQRecordFieldSetting *XKQRecordFieldSettings::createRecordFieldSetting()
{
    return new XKQRecordFieldSetting(this);
}

XKQRecordFieldSetting *XKQRecordFieldSettings::insertRecordFieldSetting(int index)
{
    return insertOwned(m_items, index, createRecordFieldSetting());
}

std::vector<XKQRecordFieldSetting *> XKQRecordFieldSettings::takeAll()
{
    std::vector<XKQRecordFieldSetting *> items(m_items.begin(), m_items.end());
    // With ownership on, clear() would delete the cells just copied out. It is switched back on so
    // that the list deletes the cells it adopts later.
    m_items.setOwnsObjects(false);
    m_items.clear();
    m_items.setOwnsObjects(true);
    return items;
}

void XKQRecordFieldSettings::adopt(const std::vector<XKQRecordFieldSetting *> &items)
{
    // Appends in the given order, which becomes the row-by-row order of the grid. A cell still
    // looks up its index in the list it was created with.
    for (XKQRecordFieldSetting *item : items)
        m_items.append(item);
}
