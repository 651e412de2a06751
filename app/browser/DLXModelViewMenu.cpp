/*
 * Builds the menu's two actions in a fixed order, locate before colour, which is the order
 * actions() returns them in.
 */
#include "DLXModelViewMenu.h"

#include "DLXAppPaths.h"

#include <QIcon>

DLXModelViewMenu::DLXModelViewMenu(QWidget *parent)
    : QMenu(parent)
{
    addAction(QIcon(toolbarIconPath(QStringLiteral("EDO.png"))),
              tr("location the selected object in the model tree"));
    addAction(QIcon(toolbarIconPath(QStringLiteral("color.png"))),
              tr("changed the color of the selected objects"));
}
