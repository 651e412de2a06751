/*
 * Answers a field setting's questions about its place and state by asking its owners. The setting
 * stores no index or table name: it looks itself up in its list for the column, asks the table
 * setting for the table, and asks the grid setting for captions, fixed columns and the design
 * state. The list creates its items through the grid's column settings, so the owner chain must be
 * complete before either is used.
 */
#include "XKQFieldSetting.h"

#include "XKQColSettings.h"
#include "XKQException.h"
#include "XKQGridSetting.h"
#include "XKQTableSettings.h"
#include "XKQTitleRows.h"
#include "XKQTr.h"

XKQFieldSetting::XKQFieldSetting(XKQFieldSettings *owner)
    : m_owner(owner)
{}

int XKQFieldSetting::index() const
{
    return m_owner->indexOf(this);
}

// Climbs from the list to its table setting and from there to the grid setting; most other answers
// here depend on this path.
XKQGridSetting *XKQFieldSetting::document() const
{
    return m_owner->owner()->owner()->owner();
}

QString XKQFieldSetting::cellIdentity() const
{
    const QString identity = storedCellIdentity();
    // Without a stored identity the column's caption stands in, so the result can change when the
    // setting moves to another column.
    return identity.isEmpty() ? document()->titleRows()->columnCaption(index()) : identity;
}

bool XKQFieldSetting::isDefaultCellIdentity() const
{
    const QString identity = storedCellIdentity();
    // A stored identity that merely repeats the caption also counts as default, whatever its case:
    // "b" in a column captioned "B" is default.
    return identity.isEmpty() || identity.compare(document()->titleRows()->columnCaption(index()),
                                                  Qt::CaseInsensitive) == 0;
}

bool XKQFieldSetting::isDefault() const
{
    return mergeId() == 0 && editFieldName().isEmpty() && displayExpr().isEmpty() &&
           saveFieldName().isEmpty() && saveRule().isEmpty() && nullValDisplayStr().isEmpty() &&
           extData().isEmpty() && editorName().isEmpty() && !editTextIsDisplayText() &&
           isDefaultCellIdentity() && cellFormat().isDefault(0);
}

// Raises an exception while the grid setting is updating, and returns quietly otherwise.
void XKQFieldSetting::checkRunState() const
{
    if (isDesigning())
        raiseXKQException(XKQ::tr("This Operation Can Only Be Used in Running Status"));
}

bool XKQFieldSetting::isDesigning() const
{
    return document()->isUpdating();
}

int XKQFieldSetting::tableIndex() const
{
    return m_owner->owner()->index();
}

QString XKQFieldSetting::tableName() const
{
    return m_owner->owner()->tableName();
}

XKQCustomGridSetting *XKQFieldSetting::gridSetting() const
{
    return document();
}

bool XKQFieldSetting::isInFixedColumn() const
{
    return index() < document()->fixedCols();
}

XKQFieldSettings::XKQFieldSettings(XKQTableSetting *owner)
    : m_owner(owner)
{}

XKQFieldSettings::~XKQFieldSettings() = default;

XKQFieldSetting *XKQFieldSettings::createFieldSetting()
{
    return m_owner->owner()->owner()->colSettings()->createFieldSetting(this);
}

// Never shrinks the list; surplus items have to go through deleteCell.
void XKQFieldSettings::setCellCount(int n)
{
    while (count() < n)
        m_items.append(createFieldSetting());
}
