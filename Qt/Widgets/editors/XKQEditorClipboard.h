// Helpers behind the clipboard shape that every in-cell editor offers by name to the view
// (property hasSelectedText; slots cut, copy, paste, deleteSelectedText; selectionChanged and
// cursorPositionChanged or copyAvailable).
#pragma once

#include <QLineEdit>

namespace xkq {

inline void deleteSelection(QLineEdit *edit)
{
    if (edit && edit->hasSelectedText())
        edit->del();
}

inline bool hasSelection(const QLineEdit *edit)
{
    return edit && edit->hasSelectedText();
}

// Connects the line edit's selection and cursor signals to the editor's slots
// doSelectionChanged and doCursorPositionChanged, which emit its argument-free signals.
template<class Editor>
void forwardSelectionSignals(QLineEdit *edit, Editor *editor)
{
    QObject::connect(edit, &QLineEdit::selectionChanged, editor, &Editor::doSelectionChanged);
    QObject::connect(edit, &QLineEdit::cursorPositionChanged, editor,
                     &Editor::doCursorPositionChanged);
}

} // namespace xkq
