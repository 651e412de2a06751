// The shape the colour and texture pickers share: a button for the default on top, a grid of
// 32 x 32 swatch buttons and a button for a custom choice below, inside a drop-down menu.
#pragma once

#include <QString>

class QAction;
class QGridLayout;
class QMenu;
class QToolButton;
class QVBoxLayout;
class QWidget;

struct DLXPickerForm
{
    QVBoxLayout *verticalLayout = nullptr;
    QToolButton *defaultButton = nullptr;
    QGridLayout *gridLayout = nullptr;
    QToolButton *customButton = nullptr;

    // Builds the form on the widget; the grid stays empty.
    void setupUi(QWidget *widget, const QString &widgetName, const QString &defaultName,
                 const QString &customName);
    // A swatch button at the grid cell with the action as its default action.
    QToolButton *addSwatch(QWidget *widget, QAction *action, int row, int column,
                           const QString &objectName = QString());
};

// Puts the widget alone into the menu, 4 pixels from each edge.
void embedInPickerMenu(QMenu *menu, QWidget *widget);
