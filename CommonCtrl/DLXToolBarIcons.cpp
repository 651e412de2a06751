/*
 * Builds tool-bar icons from file names and the checkable actions that carry them.
 */
#include "DLXToolBarIcons.h"

#include "DLXAppPaths.h"
#include "DLXShellPictures.h"

#include <QAction>

QIcon toolbarIcon(const QString &fileName)
{
    return QIcon(shellPicture(toolbarIconPath(fileName)));
}

QAction *makeToolBarAction(QObject *parent, const QString &iconFile, const QString &text,
                           const QString &toolTip)
{
    auto *action = new QAction(toolbarIcon(iconFile), text, parent);
    // Without an explicit tool tip, QAction falls back to one made from its text.
    if (!toolTip.isEmpty())
        action->setToolTip(toolTip);
    // Checkable actions toggle before triggered is emitted, so slots receive the new state.
    action->setCheckable(true);
    return action;
}
