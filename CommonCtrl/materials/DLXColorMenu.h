// A drop-down colour picker: after exec() the opener reads whether a colour was picked and
// which one.
#pragma once

#include <QColor>
#include <QMenu>

class DLXColorWidget;

class DLXColorMenu : public QMenu
{
    Q_OBJECT
public:
    DLXColorMenu(const QColor &current, const QColor &defaultColor, bool showDefault,
                 QWidget *parent);

    bool isColorChanged = false;
    QColor color;

    DLXColorWidget *colorWidget() const { return m_widget; }

public slots:
    void slotColorChanged(QColor picked);

private:
    DLXColorWidget *m_widget;
};
