/*
 * Checks that the navigation menu offers an entry once its module is registered and added, and
 * that choosing one reports registry positions. The fixture puts ModelBrowser at position 0 and
 * ProjectInfo at 1 in the shared registry, and empties it again afterwards. Entries are looked up
 * by module code, so captions play no part in which module is opened.
 */
#include "DLXModuleRegistry.h"
#include "DLXNavigateMenu.h"
#include "ShellTestModule.h"

#include <QAction>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class NavigateMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        moduleRegistry().clear();
        registerModuleFactory(QStringLiteral("ModelBrowser"),
                              new ShellTestModuleFactory(QStringLiteral("browser")), QString());
        registerModuleFactory(QStringLiteral("ProjectInfo"),
                              new ShellTestModuleFactory(QStringLiteral("info")), QString());
        // A repeated code with another factory: it must not take a new position, or the registry
        // would hold three entries.
        registerModuleFactory(QStringLiteral("ModelBrowser"),
                              new ShellTestModuleFactory(QStringLiteral("again")), QString());
    }
    void TearDown() override { moduleRegistry().clear(); }

    DLXNavigateMenu m_menu;
};

} // namespace

TEST_F(NavigateMenuTest, OnlyRegisteredModulesOfShownGroupsBecomeChoosable)
{
    EXPECT_EQ(moduleRegistry().size(), 2u); // a second registration of a code is dropped
    for (QAction *action : m_menu.actions())
        EXPECT_TRUE(action->isSeparator() || !action->isVisible());
    m_menu.showGroup(QStringLiteral("ModelManage"), QStringLiteral("Models"));
    m_menu.addModule(QStringLiteral("ModelBrowser"), QStringLiteral("Browse"));
    // The menu has an action for ModelFile, but without a factory it stays hidden.
    m_menu.addModule(QStringLiteral("ModelFile"), QStringLiteral("Files"));
    m_menu.addModule(QStringLiteral("Unknown"), QStringLiteral("Unknown"));

    QAction *group = m_menu.groupAction(QStringLiteral("ModelManage"));
    EXPECT_TRUE(group->isVisible());
    // The heading is shown yet disabled, so it labels its modules and cannot be chosen itself.
    EXPECT_FALSE(group->isEnabled());
    EXPECT_TRUE(group->font().underline());
    EXPECT_EQ(group->text(), QStringLiteral("Models"));
    EXPECT_TRUE(m_menu.moduleAction(QStringLiteral("ModelBrowser"))->isVisible());
    EXPECT_FALSE(m_menu.moduleAction(QStringLiteral("ModelFile"))->isVisible());
    EXPECT_FALSE(m_menu.groupAction(QStringLiteral("Schedule"))->isVisible());
}

TEST_F(NavigateMenuTest, ChoosingEmitsRegistryPositionsByCodeEvenWithSharedCaptions)
{
    // Two entries with one caption: each still opens its own module.
    m_menu.addModule(QStringLiteral("ModelBrowser"), QStringLiteral("Same"));
    m_menu.addModule(QStringLiteral("ProjectInfo"), QStringLiteral("Same"));
    // Done before the spy exists, so this change is not counted and the first trigger reports {1,
    // 0}: from ProjectInfo to ModelBrowser.
    m_menu.setCurrentModule(QStringLiteral("ProjectInfo"));
    QSignalSpy changed(&m_menu, &DLXNavigateMenu::ActiveModuleChanged);

    QAction *browser = m_menu.moduleAction(QStringLiteral("ModelBrowser"));
    QAction *info = m_menu.moduleAction(QStringLiteral("ProjectInfo"));
    browser->trigger();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0), (QList<QVariant>{1, 0}));
    EXPECT_EQ(m_menu.currentModule(), QStringLiteral("ModelBrowser"));
    EXPECT_TRUE(browser->isChecked());
    EXPECT_FALSE(info->isChecked());

    browser->trigger(); // the current entry: stays checked, nothing emitted
    EXPECT_EQ(changed.count(), 1);
    // A trigger on a plain checkable action flips its check mark, so the menu has to keep the
    // current entry ticked.
    EXPECT_TRUE(browser->isChecked());

    info->trigger();
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1), (QList<QVariant>{0, 1}));
}
