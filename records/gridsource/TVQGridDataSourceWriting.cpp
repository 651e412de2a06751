// Writing an edited cell into its record: handlers, the save rule, the marker forms, look-up
// lists and the conversion of a typed text to the field's type.
#include "TVQGridDataSource.h"

#include "TVQCellWriting.h"

#include "TVQCommand.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSettings.h"
#include "TVQFieldValueConversions.h"
#include "TVQGridFieldNames.h"
#include "TVQLookupItem.h"
#include "TVQLookupItems.h"
#include "XKQGuid.h"
#include "XKQTr.h"
#include "XKQVariant.h"

#include <QDateTime>

using namespace tvq;

bool TVQGridDataSource::setFieldFromVariant(const TVQField &field, const QVariant &value)
{
    return assignFieldValue(field, value);
}

bool TVQGridDataSource::writeFieldValue(const TVQField &field, const QString &name,
                                        const QVariant &value)
{
    return writeCellFieldValue(field, name, value);
}

// Gives the value to store for a typed one. The save rule comes from the cell's own setting;
// without a setting or a rule parser the typed value passes through unchanged.
QVariant TVQGridDataSource::savedValue(const Cell &cell, int column, const TVQField &target,
                                       const QVariant &value)
{
    TVQFieldSetting *setting = fieldSettingOf(cell.node, cell.settingColumn);
    TVQGridSettingSaveRuleParser *parser = setting ? setting->saveRuleParser() : nullptr;
    if (!parser)
        return value;
    return saveRuleValue(*parser, *this, cell.node, column, recordOfRow(cell.node), target, value);
}

// Writes one edited cell and reports success. The order matters: the old value is read first, then
// the hide handlers may take over, then an unchanged value ends the call, and only then is
// writeCell() tried.
bool TVQGridDataSource::setEditData(TVQCustomRowNode *parent, int row, int column,
                                    const QVariant &value)
{
    const Cell cell = cellAt(parent, row, column);
    if (!cell) {
        refuseEdit(cell, column, TVQField(), TVQ::tr("The cell to write does not exist"));
        return false;
    }
    QVariant old = editData(parent, row, column);
    // The look-up test asks the field the cell shows, while the write further down goes to the
    // save field, which may be another one.
    const TVQField shown = cellField(cell.node, column);
    if (shown && shown.fieldSchema().isLookupField())
        old = shown.asString();
    const TVQFieldSetting *setting = fieldSettingOf(cell.node, cell.settingColumn);
    const TVQField target = saveFieldOf(cell.node, setting, column);
    bool result = true;
    QVariant newValue = value;
    // A handler that returns true replaces the write: its result is returned and writeCell() is
    // not reached. Handlers run before the comparison below, so they are asked about unchanged
    // values too.
    if (!queryEditHideHandlers.isEmpty() &&
        queryEditHideHandlers.fire(false, &TVQQueryEditHideEvent::queryEditHide, cell.node, column,
                                   target, recordOfRow(cell.node), newValue, result)) {
        if (const TVQRecord record = recordOfRow(cell.node))
            logCellEdit(record, row, column, old, value);
        return result;
    }
    if (sameCellValue(old, value))
        return result;
    // A write may rebuild the rows (a sorted view reorders): the cell's node is looked up again
    // by its record then.
    const TVQRecord record = recordOfRow(cell.node);
    // Taken before the write, like the record above, because a rebuild during the write can make
    // cell.node stale; a changed count afterwards tells liveNode() to search by record.
    const quint64 rows = m_rowNodesGeneration;
    const auto liveNode = [&] {
        return rows == m_rowNodesGeneration ? cell.node
               : record                     ? rowNodeOfRecord(record)
                                            : nullptr;
    };
    // Only an XKQException turns into a false result and a refusal. Any other exception type
    // leaves the method and skips the log call below.
    try {
        result = writeCell(cell, column, target, value);
    } catch (const XKQException &error) {
        result = false;
        refuseEdit(Cell{liveNode(), cell.settingColumn}, column, target, error.message(),
                   error.code());
    }
    if (record)
        logCellEdit(record, row, column, old, value);
    return result;
}

// Handlers see the refusal first; the prompt appears only if none of them returned true and an
// errorPrompt is set.
void TVQGridDataSource::refuseEdit(const Cell &cell, int column, const TVQField &target,
                                   const QString &message, int code)
{
    const bool handled =
        !setEditDataHandlers.isEmpty() &&
        setEditDataHandlers.fire(false, &TVQSetEditDataEvent::setEditData, cell.node, column,
                                 target, recordOfRow(cell.node), code, message);
    if (!handled && errorPrompt)
        errorPrompt(message);
}

// Refuses by throwing, so that setEditData() can pass message and code to refuseEdit(). The null
// test must stay first, since the later tests question the field itself.
bool TVQGridDataSource::writeCell(const Cell &cell, int column, const TVQField &target,
                                  const QVariant &value)
{
    if (!target)
        throw TVQException(TVQ::tr("The cell has no field to write to"), -1);
    if (target.fieldKind() == fkNestedTable)
        throw TVQException(TVQ::tr("A nested table cannot be written as a value"), -1);
    if (target.isReadonly())
        throw TVQException(TVQ::tr("The field [%1] is read-only").arg(target.fieldName()), -1);
    const TVQFieldSetting *setting = fieldSettingOf(cell.node, cell.settingColumn);
    // The name keeps its marker: a setting name "#Dept" arrives at writeFieldValue() as "#Dept",
    // because the target field alone no longer tells which form was meant.
    const QString name =
        setting->saveFieldName().isEmpty() ? setting->editFieldName() : setting->saveFieldName();
    return writeFieldValue(target, name, savedValue(cell, column, target, value));
}
