#pragma once

#include <QFrame>

class QLabel;

// A tool-tip-like hint with word-wrapped text, shown below and right of the mouse; a plain
// frame with no signals or slots, so no meta-object of its own.
class GHintFrame : public QFrame
{
public:
    GHintFrame(QWidget *owner, const QPoint &position, const QString &text);

    QString hintText() const;
    // Makes the owner the parent and moves the hint to the position plus (35, 45).
    void move(const QPoint &position);
    void move(int x, int y) { move(QPoint(x, y)); }
    // Hides the hint for an empty text, else shows the text.
    void setHintText(const QString &text);

private:
    QWidget *m_owner = nullptr;
    QLabel *m_label = nullptr;
    static constexpr int Margin = 10;
};
