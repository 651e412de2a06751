/*
 * Declares the multi-line button edit, which owns its QPlainTextEdit as a child widget and caches
 * only whether text is selected.
 */
#pragma once

#include "XKQAbstractButtonEdit.h"

class QPlainTextEdit;

// Button edit over multi-line text; Alt+Return breaks the line.
class XKQPlainButtonEdit : public XKQAbstractButtonEdit
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly)
    Q_PROPERTY(bool hasSelectedText READ hasSelectedText)
public:
    explicit XKQPlainButtonEdit(QWidget *parent = nullptr);

    QPlainTextEdit *editor() const { return m_editor; }
    void setEditorFont(const QFont &font);
    bool isReadOnly() const;
    bool hasSelectedText() const { return m_copyAvailable; }

    QString text() const override;
    void setText(const QString &text) override;
    void setEditable(bool editable) override;
    bool selectAllText() override;
    // Moves the cursor to the end when lineBreak is false, and breaks the line at the cursor when
    // it is true. Returns false if the editor is disabled or lacks the focus.
    bool moveToEnd(bool lineBreak) override;
    using XKQAbstractButtonEdit::moveToEnd;
    QMargins editorContentsMargins() const override;
    void setEditorContentsMargins(const QMargins &margins) override;

public slots:
    void cut();
    void copy();
    void paste();
    void deleteSelectedText();
    void onCopyAvailable(bool yes);

signals:
    void copyAvailable(bool yes);

private:
    QPlainTextEdit *m_editor;
    // Follows the editor's copyAvailable signal and starts false, as a new editor has no
    // selection.
    bool m_copyAvailable = false;
};
