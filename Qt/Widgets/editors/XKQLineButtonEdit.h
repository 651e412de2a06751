#pragma once

#include "XKQAbstractButtonEdit.h"

class QLineEdit;

// Button edit over a single line.
class XKQLineButtonEdit : public XKQAbstractButtonEdit
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly)
    Q_PROPERTY(bool hasSelectedText READ hasSelectedText)
public:
    // Takes over the given line edit, or makes its own.
    explicit XKQLineButtonEdit(QWidget *parent = nullptr, QLineEdit *editor = nullptr);
    // The line edit outlives this part of the object and still signals (focus out) while it goes.
    ~XKQLineButtonEdit() override;

    QLineEdit *editor() const { return m_editor; }
    void setEditorFont(const QFont &font);
    bool isReadOnly() const;
    bool hasSelectedText() const;

    QString text() const override;
    void setText(const QString &text) override;
    void setEditable(bool editable) override;
    bool selectAllText() override;
    bool moveToEnd(bool lineBreak) override;
    using XKQAbstractButtonEdit::moveToEnd;
    QMargins editorContentsMargins() const override;
    void setEditorContentsMargins(const QMargins &margins) override;

public slots:
    void cut();
    void copy();
    void paste();
    void deleteSelectedText();
    void doSelectionChanged() { emit selectionChanged(); }
    void doCursorPositionChanged(int, int) { emit cursorPositionChanged(); }

signals:
    void selectionChanged();
    void cursorPositionChanged();

private:
    QLineEdit *m_editor;
};
