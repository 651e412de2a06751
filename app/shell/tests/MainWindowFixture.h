// A fresh data folder, the system database, a test "ModelBrowser" module and a main window, for
// the tests of the running program.
#pragma once

#include "DLXAppContext.h"
#include "DLXMainWindow.h"
#include "TVQTable.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class MainWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Puts the data proxy of the test in place, in an empty data folder, before the window is
    // made; the process's own proxy by default.
    virtual void prepareDataProxy() {}

    // The history list's "Projects" table.
    static TVQTable history();
    // The history record of the project, empty when there is none.
    static bool inHistory(quint64 projectId);
    // Creates a project from the start page and saves it to <folder>/<name>; returns its path.
    QString createAndSave(const QString &name);
    // Changes the open project's record model so that it reports unsaved edits.
    void editProject(const QString &remark);
    QString remark() const;

    DLXAppContext m_context;
    std::unique_ptr<DLXMainWindow> m_window;
    QTemporaryDir m_folder;
};
