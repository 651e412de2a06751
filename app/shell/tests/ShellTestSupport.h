// What the shell's tests share: a token service on loopback (the server's HTTP side, plus
// scripted answers), the settings that point at it, and screenshots in the build tree.
#pragma once

#include "DLXAccountSettings.h"
#include "HttpCloudService.h"

#include <QModelIndex>
#include <QTemporaryDir>
#include <QWidget>

class DLXProjectManagerFrm;

namespace shelltest {

constexpr char kUser[] = "a&b=c%d 张三";
constexpr char kPassword[] = "p&w=%+密码 x";

// A running service with the user kUser/kPassword and client "client"/"secret"; its server
// takes further scripted routes.
class TokenService
{
public:
    TokenService();
    HttpCloudService &service() { return m_service; }
    QString dataFolder() const { return m_dir.path(); }
    QUrl url(const QString &path) const;
    DLXAccountSettings settings(const QString &tokenPath = "/account/oauth2/token") const;

private:
    QTemporaryDir m_dir;
    HttpCloudService m_service;
};

// A loopback port where nothing listens.
quint16 refusedPort();

// Renders the widget to <build>/pictures/<name>.png.
void saveScreenshot(QWidget *widget, const QString &name);

// A press of `button` at `from` (a point of the window), a move by `by` holding it and the
// release there, each given to the child under the point, as the window system gives them.
void dragWithMouse(QWidget *window, QPoint from, QPoint by,
                   Qt::MouseButton button = Qt::LeftButton);

// The project's name cell in the project manager's grid; invalid when the project is not listed.
QModelIndex projectCell(const DLXProjectManagerFrm &manager, quint64 projectId);

} // namespace shelltest
