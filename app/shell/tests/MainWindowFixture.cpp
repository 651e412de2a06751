/*
 * Sets up the main window for each test and offers shortcuts that drive it as a user would.
 * SetUp() works from the outside in: environment, data proxy, history, module registry, system
 * database, and the window last, so that it starts with all of them in place. The history helpers
 * ask the current proxy on each call and so follow one that prepareDataProxy() has exchanged.
 */
#include "MainWindowFixture.h"

#include "DLXAppPaths.h"
#include "DLXHelloWnd.h"
#include "DLXModuleRegistry.h"
#include "DLXProject.h"
#include "DataTestEnvironment.h"
#include "IDLXDataProxy.h"
#include "ShellTestModule.h"
#include "TVQRecord.h"
#include "XKQDialogs.h"

#include <QDir>
#include <QPushButton>

void MainWindowFixture::SetUp()
{
    datatest::resetEnvironment();
    prepareDataProxy();
    // The process's data proxy keeps its history list loaded from an earlier test.
    QDir().mkpath(QFileInfo(historyDatabasePath()).path());
    history().clear();
    IDLXDataProxy::instance()->saveProjectList();
    // The registry outlives a single test, so entries of an earlier one are removed before the
    // test module is added.
    moduleRegistry().clear();
    registerModuleFactory(QStringLiteral("ModelBrowser"),
                          new ShellTestModuleFactory(QStringLiteral("Model browser")), QString());
    m_context.openSystemDatabase();
    m_window = std::make_unique<DLXMainWindow>();
    m_window->resize(1280, 800);
}

void MainWindowFixture::TearDown()
{
    // The window goes first, while the registry it was working with is still filled.
    m_window.reset();
    moduleRegistry().clear();
}

TVQTable MainWindowFixture::history()
{
    return IDLXDataProxy::instance()->getProjectList().findTable(QStringLiteral("Projects"),
                                                                 QStringLiteral("DB"));
}

bool MainWindowFixture::inHistory(quint64 projectId)
{
    return !history().locate(QStringLiteral("ProjectID"), QVariant(projectId)).isEmpty();
}

QString MainWindowFixture::createAndSave(const QString &name)
{
    m_window->startPage()->newProjectButton()->click();
    const QString path = m_folder.filePath(name);
    // The answers must be in place before slotSave(), which asks for a file name for the new
    // project; the handler returns the prepared path in place of a user's choice.
    XKQDialogAnswers answers;
    answers.onFileDialog([path](const XKQFileDialogRequest &) { return QStringList{path}; });
    m_window->slotSave();
    return path;
}

void MainWindowFixture::editProject(const QString &remark)
{
    m_window->project()
        ->table(QStringLiteral("ProjectInfo"))
        .record(0)
        .setAsString(QStringLiteral("Remark"), remark);
}

QString MainWindowFixture::remark() const
{
    return m_window->project()
        ->table(QStringLiteral("ProjectInfo"))
        .record(0)
        .asString(QStringLiteral("Remark"));
}
