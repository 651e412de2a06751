/*
 * Drives the navigation bar through its tree widget and checks which rows it builds, what
 * ActiveModuleChanged carries, how a group row answers mouse presses and how a heading is painted.
 * The module registry is shared state, so the fixture empties it before and after a test and fills
 * it before the rows are added. The signal carries two registry positions, the previous module and
 * then the new one, so the order of registration decides the numbers the tests expect.
 */
#include "DLXModuleRegistry.h"
#include "DLXNavigateBar.h"
#include "DLXNavigateTreeWidget.h"
#include "ShellTestModule.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Registry: ModelBrowser 0, ProjectInfo 1, ModelFile 2. Tree, built through the bar: "Basic"
// with information, "Models" with files and browser.
class NavigateBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Factories left over from elsewhere would shift the positions, and with them the expected
        // signal arguments.
        moduleRegistry().clear();
        for (const char *code : {"ModelBrowser", "ProjectInfo", "ModelFile"})
            registerModuleFactory(QLatin1String(code), new ShellTestModuleFactory(code), QString());
        m_bar.addGroupItem(QStringLiteral("Basic"));
        m_bar.addGroupItem(QStringLiteral("Models"));
        m_bar.addModuleItem(QStringLiteral("Basic"), QStringLiteral("ProjectInfo"),
                            QStringLiteral("Information"));
        m_bar.addModuleItem(QStringLiteral("Models"), QStringLiteral("ModelFile"),
                            QStringLiteral("Files"));
        m_bar.addModuleItem(QStringLiteral("Models"), QStringLiteral("ModelBrowser"),
                            QStringLiteral("Browser"));
        // This entry and the next must leave no row: no group is called Nowhere, and ChangeInfo
        // has no factory. Basic therefore ends with one child and Models with two.
        m_bar.addModuleItem(QStringLiteral("Nowhere"), QStringLiteral("ModelBrowser"),
                            QStringLiteral("Lost"));
        m_bar.addModuleItem(QStringLiteral("Basic"), QStringLiteral("ChangeInfo"),
                            QStringLiteral("Unregistered"));
        m_bar.expandAll();
    }
    void TearDown() override { moduleRegistry().clear(); }

    QTreeWidgetItem *group(int i) const { return m_tree->topLevelItem(i); }

    DLXNavigateBar m_bar;
    // Members are initialised in order of declaration, so this must stay below m_bar, whose tree
    // it borrows.
    DLXNavigateTreeWidget *m_tree = m_bar.tree();
};

} // namespace

TEST_F(NavigateBarTest, OnlyRegisteredModulesUnderExistingGroupsGetRows)
{
    ASSERT_EQ(m_tree->topLevelItemCount(), 2);
    EXPECT_EQ(group(0)->childCount(), 1);
    ASSERT_EQ(group(1)->childCount(), 2);
    EXPECT_EQ(group(1)->child(1)->text(0), QStringLiteral("Browser"));
    EXPECT_EQ(group(1)->child(1)->sizeHint(0), QSize(32, 32));
}

TEST_F(NavigateBarTest, ChoosingRowsReportsThePreviousModuleAcrossGroupRows)
{
    QSignalSpy changed(&m_bar, &DLXNavigateBar::ActiveModuleChanged);
    QTreeWidgetItem *information = group(0)->child(0);
    QTreeWidgetItem *files = group(1)->child(0);
    QTreeWidgetItem *browser = group(1)->child(1);
    struct Step
    {
        QTreeWidgetItem *item;
        QList<QVariant> emitted; // empty: nothing
    } steps[] = {
        {information, {0, 1}}, {files, {1, 2}},
        {group(1), {}},                       // a group: remembered, nothing emitted
        {browser, {2, 0}},                    // the module before the group
        {group(0), {}},        {browser, {}}, // back to itself across a group
        {information, {0, 1}},
    };
    int expected = 0;
    for (const Step &step : steps) {
        m_tree->setCurrentItem(step.item);
        if (!step.emitted.isEmpty()) {
            ++expected;
            ASSERT_EQ(changed.count(), expected) << step.item->text(0).toStdString();
            EXPECT_EQ(changed.last(), step.emitted) << step.item->text(0).toStdString();
        }
        // Checked after silent steps too, where the count must not have moved.
        EXPECT_EQ(changed.count(), expected) << step.item->text(0).toStdString();
    }
    // Setting the module by its code selects the row and emits as choosing it does: from
    // Information (1) to Browser (0).
    m_bar.setCurrentModule(QStringLiteral("ModelBrowser"));
    EXPECT_EQ(m_tree->currentItem(), browser);
    EXPECT_EQ(changed.last(), (QList<QVariant>{1, 0}));
}

TEST_F(NavigateBarTest, ALeftPressOnAGroupTogglesItAndTheTreeRenders)
{
    m_bar.resize(200, 260);
    m_bar.show();
    const QRect row = m_tree->visualItemRect(group(0));
    // The fixture expanded the groups, so a right press must leave the row open, the first left
    // press closes it and the second opens it again. No release is sent: the press alone toggles.
    QTest::mousePress(m_tree->viewport(), Qt::RightButton, {}, row.center());
    EXPECT_TRUE(group(0)->isExpanded());
    QTest::mousePress(m_tree->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_FALSE(group(0)->isExpanded());
    QTest::mousePress(m_tree->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_TRUE(group(0)->isExpanded());
    m_tree->setCurrentItem(group(1)->child(1));

    const QString folder = QStringLiteral(LOFTWISE_PROGRAM_DIR "/../screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(m_bar.grab().save(folder + QStringLiteral("/navigate_bar.png")));
}

// A group heading is closed by a line along its top when the group before it is open.
TEST_F(NavigateBarTest, AHeadingUnderAnOpenGroupIsLinedAlongItsTop)
{
    m_bar.resize(200, 260);
    m_bar.show();
    const QColor base = m_tree->palette().button().color();
    // The row is located and the viewport painted anew on each call, because the heading moves up
    // when Basic is collapsed.
    const auto topOfSecondHeading = [this] {
        const QRect row = m_tree->visualItemRect(group(1));
        return m_tree->viewport()->grab().toImage().pixel(row.right() - 2, row.top());
    };
    // darker(150) divides the brightness by 1.5, so a value of 240 becomes 160 on the line.
    EXPECT_EQ(topOfSecondHeading(), base.darker(150).rgb());
    m_bar.setGroupExpanded(QStringLiteral("Basic"), false);
    EXPECT_EQ(topOfSecondHeading(), base.rgb());
    m_bar.collapseAll();
    EXPECT_FALSE(group(1)->isExpanded());
}
