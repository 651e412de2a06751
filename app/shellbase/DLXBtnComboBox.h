// A combo box whose face is a button: a press on the face reports the current index, a press
// on the arrow (the right-most 15 pixels) opens the list. The face is drawn by the Fusion style
// whatever style the box is given later, with the current entry's icon and text and the arrow,
// so that it shows which view it applies and that its right end opens a list.
#pragma once

#include <QComboBox>

class DLXBtnComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit DLXBtnComboBox(QWidget *parent = nullptr);

signals:
    void clickButton(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QStyle *m_faceStyle = nullptr;
};
