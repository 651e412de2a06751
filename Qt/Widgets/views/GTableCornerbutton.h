#pragma once

#include <QAbstractButton>
#include <QPointer>

class QAbstractItemModel;

// The button where the two headers meet: painted as a header section whose text and
// alignment come from roles 269 and 271 of the model's first cell.
class GTableCornerbutton : public QAbstractButton
{
    Q_OBJECT

public:
    enum Role { TextRole = 269, AlignmentRole = 271 };

    explicit GTableCornerbutton(QWidget *parent = nullptr);

    QPointer<QAbstractItemModel> model;
    void setModel(QAbstractItemModel *newModel) { model = newModel; }

protected:
    void paintEvent(QPaintEvent *event) override;
};
