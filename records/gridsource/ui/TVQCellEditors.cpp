/*
 * Chooses the editor for a cell of record data, fills combo boxes from a field's look-up items and
 * runs the memo dialog behind button editors. The editor kind comes either from a numbered edit
 * style, through one table per sort of grid, or from the field itself, through a chain of ordered
 * tests. Both ways report read-only through a flag they can raise but not lower, so a true passed
 * in by the caller survives.
 */
#include "TVQCellEditors.h"

#include "TVQEnums.h"
#include "TVQFieldSchema.h"
#include "TVQLookupItem.h"
#include "TVQLookupItems.h"
#include "TVQMemoDialog.h"
#include "XKQAbstractButtonEdit.h"

#include <QComboBox>

namespace tvq {

namespace {

struct StyleKind
{
    EditorKind kind;
    bool readOnly;
};

// Editor kinds of the edit styles 1 .. 11 in grids over data sources.
const StyleKind gridStyleKinds[] = {
    {CorvaneDefaultItemDelegate::gdtAuto, false},
    {CorvaneDefaultItemDelegate::gdtComboBox, true},
    {CorvaneDefaultItemDelegate::gdtComboBox, false},
    {CorvaneDefaultItemDelegate::gdtLineButtonEdit, true},
    {CorvaneDefaultItemDelegate::gdtLineButtonEdit, false},
    {CorvaneDefaultItemDelegate::gdtDateTime, false},
    {CorvaneDefaultItemDelegate::gdtComboBoxAlt, false},
    {CorvaneDefaultItemDelegate::gdtCheckBox, false},
    {CorvaneDefaultItemDelegate::gdtWindowComboBox, true},
    {CorvaneDefaultItemDelegate::gdtSpinBox, false},
    {CorvaneDefaultItemDelegate::gdtWindowComboBox, false},
};

// The record grid swaps the read-only combo box styles and shows booleans by value.
const StyleKind recordStyleKinds[] = {
    {CorvaneDefaultItemDelegate::gdtAuto, false},
    {CorvaneDefaultItemDelegate::gdtComboBox, false},
    {CorvaneDefaultItemDelegate::gdtComboBox, true},
    {CorvaneDefaultItemDelegate::gdtLineButtonEdit, true},
    {CorvaneDefaultItemDelegate::gdtLineButtonEdit, false},
    {CorvaneDefaultItemDelegate::gdtDateTime, false},
    {CorvaneDefaultItemDelegate::gdtComboBoxAlt, false},
    {CorvaneDefaultItemDelegate::gdtAuto, false},
    {CorvaneDefaultItemDelegate::gdtWindowComboBox, true},
    {CorvaneDefaultItemDelegate::gdtSpinBox, false},
    {CorvaneDefaultItemDelegate::gdtWindowComboBox, false},
};

} // namespace

EditorKind editorKindOfStyle(int style, EditorTable table, bool &readOnly)
{
    const StyleKind *kinds = table == EditorTable::Grid ? gridStyleKinds : recordStyleKinds;
    // One bound serves both tables, so they must keep the same length. Style 2 reads entry 1: a
    // read-only combo box in grids, an editable one in the record grid. Style 0 or 12 leaves here
    // with readOnly as it came in.
    if (style < 1 || style > int(std::size(gridStyleKinds)))
        return CorvaneDefaultItemDelegate::gdtAuto;
    readOnly = readOnly || kinds[style - 1].readOnly;
    return kinds[style - 1].kind;
}

// The first matching test wins, so their order matters: an expression field gets the button editor
// even when it holds a date, and a look-up field gets its combo box before its data type is
// considered.
EditorKind editorKindOfField(const TVQField &field, EditorTable table, bool &readOnly)
{
    if (!field)
        return CorvaneDefaultItemDelegate::gdtAuto;
    const TVQFieldSchema schema = field.fieldSchema();
    const int type = field.dataType();
    if (field.fieldKind() == fkExpr)
        return CorvaneDefaultItemDelegate::gdtLineButtonEdit;
    if (schema.isLookupField())
        return CorvaneDefaultItemDelegate::gdtComboBox;
    if (type == dtDateTime)
        return CorvaneDefaultItemDelegate::gdtDateTime;
    if (schema.fieldKind() == fkEnum) {
        readOnly = true;
        return CorvaneDefaultItemDelegate::gdtComboBox;
    }
    if (type == dtText || type == dtBlob || type == dtTable)
        return CorvaneDefaultItemDelegate::gdtLineButtonEdit;
    if (table == EditorTable::Grid && type == dtBoolean)
        return CorvaneDefaultItemDelegate::gdtCheckBox;
    if (table == EditorTable::RecordGrid && field.fieldKind() == fkForeignKey)
        return CorvaneDefaultItemDelegate::gdtComboBox;
    return CorvaneDefaultItemDelegate::gdtAuto;
}

void fillLookupItems(QComboBox *editor, const TVQField &field)
{
    // Cleared before the field is tested, so a cell without a field shows an empty list rather
    // than the items of an earlier one.
    editor->clear();
    if (!field)
        return;
    const TVQLookupItems items = field.lookupItems();
    for (int i = 0; i < items.count(); ++i)
        editor->addItem(items.item(i).displayText(), items.item(i).valueText());
}

QString memoCaption(const QString &header)
{
    // For example "Address|Home town :" becomes "Home town :", then "Hometown:", then "Hometown".
    // 0xFF1A is the full-width colon.
    QString caption = header.section(QLatin1Char('|'), -1).trimmed();
    caption.remove(QLatin1Char(' '));
    if (caption.endsWith(QLatin1Char(':')) || caption.endsWith(QChar(0xFF1A)))
        caption.chop(1);
    return caption;
}

void editCellMemo(QAbstractItemModel *model, const QModelIndex &index, const QString &header,
                  const QPointer<QWidget> &buttonEditor)
{
    QString text = model->data(index, Qt::EditRole).toString();
    if (!editMemo(memoCaption(header), text, false))
        return;
    // The guarded pointer is null once the editor has been destroyed, which can happen while the
    // dialog runs; the text then goes straight to the model.
    if (auto *editor = qobject_cast<XKQAbstractButtonEdit *>(buttonEditor.data()))
        editor->setText(text);
    else
        model->setData(index, text, Qt::EditRole);
}

} // namespace tvq
