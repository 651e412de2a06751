// Icons and checkable actions of the viewer's tool bars, from the tool-bar icon folder.
#pragma once

#include <QIcon>
#include <QString>

class QAction;
class QObject;

QIcon toolbarIcon(const QString &fileName);

// A checkable action with its icon, text and (when not empty) tool tip; owned by the parent.
QAction *makeToolBarAction(QObject *parent, const QString &iconFile, const QString &text,
                           const QString &toolTip = QString());
