// The colour picker's content: "Default Color", a grid of 50 swatches in ten hue columns from
// light to dark, and "Custom Color" with the standard colour dialog. It tells a picked colour
// only when it differs from the current one.
#pragma once

#include "DLXPickerForm.h"

#include <QColor>
#include <QIcon>
#include <QWidget>

class QAction;

class DLXColorWidget : public QWidget
{
    Q_OBJECT
public:
    DLXColorWidget(const QColor &current, const QColor &defaultColor, bool showDefault,
                   QWidget *parent);

    static QIcon colorSwatchIcon(QSize size, const QColor &color);

signals:
    void signalColorChanged(QColor color);

public slots:
    void slotPickColor(QAction *action);
    void slotPickDefaultColor();
    void slotPickCustomColor();

private:
    void setupUi();
    void retranslateUi();
    void emitIfChanged(const QColor &color);

    DLXPickerForm m_form;
    QColor m_currentColor;
    QColor m_defaultColor;
};
