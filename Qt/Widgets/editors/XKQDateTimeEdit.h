#pragma once

#include <QDateTimeEdit>

// Date and time cell editor with the clipboard shape of the in-cell editors.
class XKQDateTimeEdit : public QDateTimeEdit
{
    Q_OBJECT
    Q_PROPERTY(bool hasSelectedText READ hasSelectedText)
public:
    explicit XKQDateTimeEdit(QWidget *parent = nullptr);
    XKQDateTimeEdit(const QDateTime &dateTime, QWidget *parent = nullptr);

    bool hasSelectedText() const;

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
};
