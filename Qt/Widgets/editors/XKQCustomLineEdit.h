#pragma once

#include <QLineEdit>

// Single-line cell editor; its clipboard shape is the line edit's plus deleteSelectedText.
class XKQCustomLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit XKQCustomLineEdit(QWidget *parent = nullptr);

public slots:
    // Unlike del(), never removes the character after the cursor.
    void deleteSelectedText();
};
