// The project information module in the running program: registered under its code, shown by the
// navigation of the system database's configuration, and pictured with two buildings.
#include "DLXAppPaths.h"
#include "DLXFloorAutoCreateSettingForm.h"
#include "DLXHelloWnd.h"
#include "DLXImportRuleSetting.h"
#include "DLXImportModules.h"
#include "DLXInsertBuildingAction.h"
#include "DLXMainWindow.h"
#include "DLXModuleRegistry.h"
#include "DLXNavigateMenu.h"
#include "DLXProjectInfoModule.h"
#include "DLXProjectModuleFactory.h"
#include "DLXProjectWindow.h"
#include "DLXStartup.h"
#include "DataTestEnvironment.h"
#include "IDLXDataProxy.h"
#include "ImportTestSupport.h"

#include "TVQGridDataSource.h"
#include "TVQInsertAction.h"
#include "TVQRecordList.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTranslator>

#include <utility>

#include <gtest/gtest.h>

using namespace importtest;

namespace {

// Drives the whole main window against a freshly reset environment and plays the user's part in
// it. The fixture opens the system database, switches off one prompt, loads translators and builds
// the window; the test then opens a new project, adds buildings, floors and systems, and saves
// pictures on the way. Modal dialogs are answered by handlers that must be set before the call
// that opens them. The module registry is shared by the process, so it is emptied both before and
// after a test.
class ProgramWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        datatest::resetEnvironment();
        QDir().mkpath(QFileInfo(historyDatabasePath()).path());
        moduleRegistry().clear();
        registerImportModules();
        // The option row and the configured language are both read from the system model, so the
        // database has to be open before the steps below.
        m_context.openSystemDatabase();
        // The reminder before new buildings would open a modal box.
        m_context.systemModel()
            .findTable(QStringLiteral("Option"), QStringLiteral("DB"))
            .record(0)
            .setAsBoolean(QStringLiteral("ShowAddFloorPrompt"), false);
        // As the start-up does: the texts of the configured language (Chinese).
        m_translators = DLXStartup::installTranslators(
            DLXStartup::language(m_context.systemModel()), QStringLiteral(LOFTWISE_PROGRAM_DIR));
        // Built last, when the modules are registered and the translators installed, since texts
        // looked up during construction come from the translators present then.
        m_window = std::make_unique<DLXMainWindow>();
        m_window->resize(1280, 760);
    }
    void TearDown() override
    {
        // The window goes first, while the translators and registered modules it was built with
        // still exist.
        m_window.reset();
        m_translators.clear();
        moduleRegistry().clear();
    }

    DLXProjectInfoModule *openNewProject()
    {
        m_window->show();
        m_window->startPage()->newProjectButton()->click();
        QStackedWidget *pages = m_window->projectWindow()->pages();
        // The click is handled before it returns, so the project window can be read at once. The
        // cast gives null when another page is in front, which is why the caller asserts the
        // result.
        return qobject_cast<DLXProjectInfoModule *>(pages->currentWidget());
    }

    DLXAppContext m_context;
    std::vector<std::unique_ptr<QTranslator>> m_translators;
    std::unique_ptr<DLXMainWindow> m_window;
    XKQMessageBoxRecorder m_boxes;
    XKQDialogAnswers m_dialogs;
};

} // namespace

TEST_F(ProgramWindowTest, TheModuleOpensFirstInANewProjectAndShowsItsThreePages)
{
    ASSERT_GE(moduleRegistryIndex(QStringLiteral("ProjectInfo")), 0);
    registerImportModules(); // a second registration changes nothing
    // One entry, because SetUp emptied the registry before its own registration and the repeat
    // above added none.
    EXPECT_EQ(moduleRegistry().size(), 1u);

    DLXProjectInfoModule *module = openNewProject();
    ASSERT_NE(module, nullptr);
    QAction *navigation =
        m_window->projectWindow()->navigateMenu()->moduleAction(QStringLiteral("ProjectInfo"));
    ASSERT_NE(navigation, nullptr);
    EXPECT_TRUE(navigation->isVisible());
    EXPECT_TRUE(navigation->isChecked());
    EXPECT_EQ(navigation->text(), QString::fromUtf8("工程信息"));

    // Two buildings, each with its floors made from counts.
    for (int i = 0; i < 2; ++i)
        module->insertBuildingAction()->executeTarget();
    const TVQRecordList buildings =
        m_window->project()->table(QStringLiteral("Building")).selectRecords(QString());
    ASSERT_EQ(buildings.count(), 2);
    buildings.record(0).setAsString(QStringLiteral("StructuralType"),
                                    QString::fromUtf8("框架结构"));
    buildings.record(1).setAsString(QStringLiteral("StructuralType"),
                                    QString::fromUtf8("剪力墙结构"));
    // Each pair is floors above ground, then floors below: the first building gets 4 and 1, the
    // second 3 and 2.
    const int counts[2][2] = {{4, 1}, {3, 2}};
    bool pictured = false;
    for (int i = 0; i < 2; ++i) {
        buildings.record(i).setAsInteger(QStringLiteral("GroundFloor"), counts[i][0]);
        buildings.record(i).setAsInteger(QStringLiteral("UndergroundFloor"), counts[i][1]);
        module->floorSource()->setCurrentRecord(buildings.record(i));
        // Runs in place of the modal loop, and its return value serves as the dialog's result. The
        // cast is unchecked, so this handler suits only the floor form.
        m_dialogs.onExec([&pictured](QDialog &dialog) {
            auto &form = static_cast<DLXFloorAutoCreateSettingForm &>(dialog);
            for (QLineEdit *height :
                 {form.firstFloorHeight(), form.overGroundHeight(), form.underGroundHeight()})
                height->setText(QStringLiteral("3.3"));
            // exchange returns the old value: false for the first building, so the form is
            // pictured with its heights filled in, then true for the second, which skips the
            // picture.
            if (!std::exchange(pictured, true))
                savePicture(&form, QStringLiteral("program-auto-create-floors"));
            form.doOk();
            return form.result();
        });
        module->autoCreateFloor();
    }
    module->systemSource()->setCurrentRecord(
        m_window->project()
            ->table(QStringLiteral("Specialty"))
            .locate(QStringLiteral("Code"), QStringLiteral("Electric")));
    module->insertSystemAction()->executeTarget();
    module->insertSystemAction()->executeTarget();
    EXPECT_TRUE(m_boxes.requests().isEmpty());

    const char *pictures[] = {"program-project-information", "program-floors", "program-systems"};
    for (int page = 0; page < 3; ++page) {
        module->pages()->setCurrentIndex(page);
        savePicture(m_window.get(), QLatin1String(pictures[page]));
    }
    // Buildings are the top level of the floor grid, so the root has two children however many
    // floors were made.
    EXPECT_EQ(module->floorSource()->rootNode()->childCount(), 2);

    // The module's tool bar opens the import rules of the project's model types.
    bool ruleDialog = false;
    // This dialog has another type than the floor form, so it needs a handler with its own cast,
    // set before the action is triggered.
    m_dialogs.onExec([&ruleDialog](QDialog &dialog) {
        auto &rules = static_cast<DLXImportRuleSetting &>(dialog);
        rules.modelTypeTabs()->setCurrentIndex(2);
        rules.resize(1000, 600);
        rules.show();
        savePicture(&rules, QStringLiteral("program-import-rules"));
        ruleDialog = true;
        rules.reject();
        return rules.result();
    });
    module->importRulesAction()->trigger();
    // Without this flag the test would also pass if the action opened no dialog.
    EXPECT_TRUE(ruleDialog);
}
