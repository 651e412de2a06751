/*
 * Tests how the application context opens its working copy of the system database, what it reports
 * when there is no database, and that module factories are registered either way. The program
 * folder, the module registry and the factory registration are process-wide, so the tests reset
 * them at the start and put back what they changed at the end. Message boxes go to a recorder,
 * which is created before the context so that it catches whatever opening reports.
 */
#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "DLXModuleRegistry.h"
#include "DataTestEnvironment.h"
#include "ShellTestModule.h"
#include "TVQTable.h"
#include "XKQMessageBoxRecorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(AppContext, OpensAFreshCopyOfTheSystemDatabase)
{
    datatest::resetEnvironment();
    // A leftover file at the place of the copy shows whether opening replaces it or settles for
    // what is there.
    QFile stale(DLXAppContext::systemDatabaseCopyPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();

    XKQMessageBoxRecorder boxes;
    DLXAppContext context;
    // Constructing a context is enough to make it the current one; no database has been opened
    // yet.
    EXPECT_EQ(appContext(), &context);
    context.openSystemDatabase();
    ASSERT_FALSE(context.systemModel().isEmpty());
    EXPECT_FALSE(context.systemModel()
                     .findTable(QStringLiteral("ModuleConfig"), QStringLiteral("DB"))
                     .isEmpty());
    EXPECT_TRUE(boxes.requests().isEmpty());
    // "stale" is five bytes long, so any other size means that the leftover was overwritten.
    EXPECT_NE(QFile(DLXAppContext::systemDatabaseCopyPath()).size(), 5);
}

TEST(AppContext, AMissingSystemDatabaseIsReportedOnceByNameAndLeavesNoModel)
{
    datatest::resetEnvironment();
    // A program folder with nothing in it stands for an installation that lacks the database.
    QTemporaryDir emptyProgramFolder;
    setProgramFolderPath(emptyProgramFolder.path());
    XKQMessageBoxRecorder boxes;
    DLXAppContext context;
    context.openSystemDatabase();
    EXPECT_TRUE(context.systemModel().isEmpty());
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_TRUE(boxes.requests()[0].text.contains(QStringLiteral("SysInfo.TVQ")));
    // An empty path takes the override back; otherwise later tests would look in a folder that is
    // deleted when this one ends.
    setProgramFolderPath(QString());
}

TEST(AppContext, CursorsAndFixedTexts)
{
    DLXAppContext context;
    EXPECT_EQ(context.cursor(1).shape(), Qt::OpenHandCursor);
    EXPECT_EQ(context.cursor(17).shape(), Qt::CrossCursor);
    EXPECT_EQ(context.cursor(3).shape(), Qt::ArrowCursor);
    EXPECT_TRUE(context.vectorTextFontPath().endsWith(QStringLiteral("ttf")));
    EXPECT_EQ(DLXAppContext::configResourcePrefix(), QStringLiteral(":/config/Resources/config"));
    EXPECT_EQ(DLXAppContext::applicationDir(true),
              QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    EXPECT_EQ(DLXAppContext::applicationDir(false), QCoreApplication::applicationDirPath());
}

TEST(AppContext, OpeningTheSystemDatabaseRegistersTheModulesWhateverBecameOfIt)
{
    DLXAppContext::setModuleFactoryRegistration([] {
        registerModuleFactory(QStringLiteral("ModelBrowser"),
                              new ShellTestModuleFactory(QStringLiteral("Model browser")),
                              QStringLiteral(":/browser.png"));
    });
    XKQMessageBoxRecorder boxes;
    QTemporaryDir emptyProgramFolder;
    // The pass with the database comes first, as the other one points the program folder at the
    // empty directory.
    for (const bool databaseThere : {true, false}) {
        datatest::resetEnvironment();
        // Emptied in each pass, so that the single entry counted below was registered by this pass
        // and not by the one before.
        moduleRegistry().clear();
        if (!databaseThere)
            setProgramFolderPath(emptyProgramFolder.path());
        DLXAppContext context;
        context.openSystemDatabase();
        EXPECT_EQ(context.systemModel().isEmpty(), !databaseThere);
        context.registerModuleFactories(); // a second time: still one entry
        ASSERT_EQ(moduleRegistry().size(), 1u) << databaseThere;
        EXPECT_EQ(moduleRegistry()[0].code, QStringLiteral("ModelBrowser"));
        EXPECT_EQ(moduleRegistry()[0].iconPath, QStringLiteral(":/browser.png"));
    }
    setProgramFolderPath(QString());
    // Without this, contexts in later tests would go on registering the test module when they open
    // the database.
    DLXAppContext::setModuleFactoryRegistration(nullptr);
    moduleRegistry().clear();
}
