// What the delegates of record data share: which editor a cell gets, by its edit style or else
// by its field (grids over data sources and the record grid read the tables differently in a
// few places), look-up combo boxes and the memo dialog behind a button editor.
#pragma once

// The base header keeps a guarded pointer to the view class it only declares.
#include "CorvaneAbstractItemView.h"
#include "CorvaneDefaultItemDelegate.h"
#include "TVQField.h"

#include <QPointer>

class QAbstractItemModel;
class QComboBox;

namespace tvq {

enum class EditorTable { Grid, RecordGrid };

using EditorKind = CorvaneDefaultItemDelegate::GDataType;

// The kind of edit style 1 .. 11 (any other style: the automatic kind); readOnly is set for
// the styles that show a read-only editor.
EditorKind editorKindOfStyle(int style, EditorTable table, bool &readOnly);
// The kind for edit style 0, from the field (the automatic kind without one).
EditorKind editorKindOfField(const TVQField &field, EditorTable table, bool &readOnly);
// The field's look-up items, display text shown and value text as item data.
void fillLookupItems(QComboBox *editor, const TVQField &field);
// The memo dialog's caption from a header text: its last "|" part without spaces and without
// a closing colon.
QString memoCaption(const QString &header);
// Shows the cell's edit text in the memo dialog; an accepted text goes to the button editor,
// or through setData when the editor closed while the dialog was open.
void editCellMemo(QAbstractItemModel *model, const QModelIndex &index, const QString &header,
                  const QPointer<QWidget> &buttonEditor);

} // namespace tvq
