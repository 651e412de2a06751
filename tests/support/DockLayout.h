#pragma once

#include <QDockWidget>
#include <QList>
#include <QMainWindow>
#include <QStringList>

#include <string>

// What a user sees of docks, a line per dock, for comparing layouts: the dock's object name,
// shown or hidden, its area in the main window that holds it and the docks tabbed with it.
inline std::string dockLayout(const QList<QDockWidget *> &docks)
{
    QStringList layout;
    for (QDockWidget *dock : docks) {
        const auto *window = qobject_cast<QMainWindow *>(dock->parentWidget());
        QStringList tabs;
        for (const QDockWidget *tab :
             window ? window->tabifiedDockWidgets(dock) : QList<QDockWidget *>())
            tabs << tab->objectName();
        tabs.sort();
        layout << QStringLiteral("%1 %2 area %3 tabs [%4]")
                      .arg(dock->objectName(),
                           dock->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
                      .arg(window ? int(window->dockWidgetArea(dock)) : 0)
                      .arg(tabs.join(QLatin1Char(' ')));
    }
    return layout.join(QLatin1Char('\n')).toStdString();
}
