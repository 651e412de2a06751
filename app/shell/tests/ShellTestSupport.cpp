/*
 * Helpers that let the shell's tests run against real sockets and real widgets. TokenService
 * starts an HTTP service on a folder of its own, and settings() points both the general token
 * address and the cloud addresses at it. The rest supplies an address that refuses connections,
 * pictures of widgets, mouse drags and a lookup in the project grid.
 */
#include "ShellTestSupport.h"

#include "DLXProjectManagerFrm.h"
#include "TVQDataSourceModel.h"
#include "TVQRecord.h"
#include "TVQTableView.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

namespace shelltest {

TokenService::TokenService()
{
    EXPECT_TRUE(HttpCloudService::addUser(m_dir.path(), QString::fromUtf8(kUser),
                                          QString::fromUtf8(kPassword)));
    HttpCloudOptions options;
    options.dataFolder = m_dir.path();
    options.clientId = "client";
    options.clientSecret = "secret";
    QString error;
    EXPECT_TRUE(m_service.start(options, &error)) << error.toStdString();
}

QUrl TokenService::url(const QString &path) const
{
    return QUrl(QString("http://127.0.0.1:%1%2").arg(m_service.port()).arg(path));
}

DLXAccountSettings TokenService::settings(const QString &tokenPath) const
{
    DLXAccountSettings settings;
    // tokenPath changes just this address, so a test can send the general token request to a
    // scripted route while the cloud addresses below stay the same.
    settings.tokenUrl = url(tokenPath);
    settings.clientId = "client";
    settings.clientSecret = "secret";
    settings.cloudAccountUrl = url("/account");
    settings.cloudDocumentUrl = url("/document");
    settings.cloudClientId = "client";
    settings.cloudClientSecret = "secret";
    return settings;
}

quint16 refusedPort()
{
    QTcpServer probe;
    // Port 0 lets the system pick a free port; closing the probe leaves a number that was free a
    // moment ago.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString folder = QStringLiteral(LOFTWISE_PROGRAM_DIR "/../pictures");
    QDir().mkpath(folder);
    // Layouts that a change of text asked for are done before the picture is taken.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_TRUE(widget->grab().save(folder + "/" + name + ".png"));
}

void dragWithMouse(QWidget *window, QPoint from, QPoint by, Qt::MouseButton button)
{
    QWidget *child = window->childAt(from);
    // Where no child lies under the point, the window itself takes the events.
    QWidget *target = child ? child : window;
    // Events carry positions in the target's own coordinates: a press at (50, 40) on a child
    // placed at (30, 30) arrives at (20, 10).
    const QPoint at = target->mapFrom(window, from);
    QTest::mousePress(target, button, Qt::NoModifier, at);
    // A move has no button that caused it, so the held one is passed as the state of the buttons.
    // It goes to the pressed widget even if the pointer has left it, as with a mouse grab.
    QMouseEvent move(QEvent::MouseMove, at + by, target->mapToGlobal(at + by), Qt::NoButton, button,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QTest::mouseRelease(target, button, Qt::NoModifier, at + by);
}

QModelIndex projectCell(const DLXProjectManagerFrm &manager, quint64 projectId)
{
    const TVQDataSourceModel *model = manager.table()->dataSourceModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const TVQCustomRowNode *node = model->rowNode(model->index(row, 0));
        // Rows without a node or a record are passed over before the id is read.
        if (node && node->record() && node->record().asUInt64("ProjectID") == projectId)
            return model->index(row, 0);
    }
    return QModelIndex();
}

} // namespace shelltest
