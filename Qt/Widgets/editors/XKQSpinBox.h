#pragma once

#include <QSpinBox>

namespace xkq {

// Integer cell editor over the full int range, with the editors' clipboard shape.
class XKQSpinBox : public QSpinBox
{
    Q_OBJECT
    Q_PROPERTY(bool hasSelectedText READ hasSelectedText)
public:
    explicit XKQSpinBox(QWidget *parent = nullptr);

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

} // namespace xkq
