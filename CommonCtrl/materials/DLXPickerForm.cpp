/*
 * Builds the widgets of a picker and places them in a menu. setupUi() has to run first, as it
 * creates the grid that addSwatch() fills; embedInPickerMenu() then gives the finished widget to
 * its menu. The widgets belong to their Qt parents, and the struct merely points to them.
 */
#include "DLXPickerForm.h"

#include <QAction>
#include <QGridLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

void DLXPickerForm::setupUi(QWidget *widget, const QString &widgetName,
                            const QString &defaultName, const QString &customName)
{
    // A name the widget already carries is kept.
    if (widget->objectName().isEmpty())
        widget->setObjectName(widgetName);
    widget->resize(340, 216);
    widget->setMaximumSize(5000, 5000);
    verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(2);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    defaultButton = new QToolButton(widget);
    defaultButton->setObjectName(defaultName);
    defaultButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    defaultButton->setAutoRaise(false);
    verticalLayout->addWidget(defaultButton);
    gridLayout = new QGridLayout;
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(2);
    gridLayout->setSizeConstraint(QLayout::SetDefaultConstraint);
    verticalLayout->addLayout(gridLayout);
    customButton = new QToolButton(widget);
    customButton->setObjectName(customName);
    customButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    verticalLayout->addWidget(customButton);
}

QToolButton *DLXPickerForm::addSwatch(QWidget *widget, QAction *action, int row, int column,
                                      const QString &objectName)
{
    auto *button = new QToolButton(widget);
    if (!objectName.isEmpty())
        button->setObjectName(objectName);
    // The button mirrors its default action, so an icon set on the action later appears here
    // without touching the button.
    button->setDefaultAction(action);
    button->setFixedSize(32, 32);
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    gridLayout->addWidget(button, row, column);
    return button;
}

void embedInPickerMenu(QMenu *menu, QWidget *widget)
{
    // The menu holds the widget through a layout instead of menu actions; adding it there also
    // makes the menu its parent.
    auto *layout = new QVBoxLayout(menu);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(widget);
}
