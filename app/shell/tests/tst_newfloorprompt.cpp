/*
 * Checks when the new-floor reminder appears and what closing it does to the ShowAddFloorPrompt
 * option. The fixture resets the data environment and opens the system database, whose Option
 * record the dialog reads and writes. The tests read the same record back through m_system, so a
 * change made by the dialog shows there.
 */
#include "DLXAppContext.h"
#include "DLXNewFloorPromptDlg.h"
#include "DataTestEnvironment.h"
#include "ShellTestSupport.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

class NewFloorPromptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        datatest::resetEnvironment();
        m_context.openSystemDatabase();
        m_system = m_context.systemModel();
    }
    bool option() const
    {
        // Looked up afresh on each call, so the answer reflects what the dialog has just stored.
        return m_system.tableByName("DB", "Option").record(0).asBoolean("ShowAddFloorPrompt");
    }

    DLXAppContext m_context;
    TVQModel m_system;
};

TEST_F(NewFloorPromptTest, CloseWithTheBoxTickedStopsThePrompt)
{
    ASSERT_TRUE(option());
    DLXNewFloorPromptDlg prompt;
    EXPECT_TRUE(prompt.isPromptWanted());
    prompt.stopBox()->setChecked(true);
    prompt.slotOK();
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    EXPECT_FALSE(option());
    // Now exec() answers at once, without a dialog.
    DLXNewFloorPromptDlg next;
    EXPECT_EQ(next.exec(), QDialog::Accepted);
    EXPECT_FALSE(next.isVisible());
}

TEST_F(NewFloorPromptTest, ClosingOtherwiseLeavesTheOptionAlone)
{
    // The option turns false when the box is ticked and the dialog is confirmed; each case here
    // lacks at least one of the two. As the option stays true throughout, the cases can share one
    // environment.
    const struct
    {
        bool ticked;
        bool viaClose; // the window's own close: a rejection
    } cases[] = {{false, false}, {true, true}, {false, true}};
    for (const auto &c : cases) {
        DLXNewFloorPromptDlg prompt;
        prompt.stopBox()->setChecked(c.ticked);
        if (c.viaClose)
            prompt.reject();
        else
            prompt.slotOK();
        EXPECT_TRUE(option()) << c.ticked << c.viaClose;
    }
}

// Nothing asks for the reminder unless the option record says so: exec() answers Accepted at
// once. A prompt shown by mistake is rejected by the timer, so the test cannot hang.
TEST_F(NewFloorPromptTest, WithoutTheOptionSetExecAnswersAtOnce)
{
    const struct
    {
        const char *name;
        std::function<void(TVQModel &)> arrange;
        bool withoutSystemDatabase;
    } cases[] = {
        {"option false",
         [](TVQModel &system) {
             system.tableByName("DB", "Option").record(0).setAsBoolean("ShowAddFloorPrompt", false);
         },
         false},
        {"no option record", [](TVQModel &system) { system.tableByName("DB", "Option").clear(); },
         false},
        {"no system database", [](TVQModel &) {}, true},
    };
    for (const auto &c : cases) {
        // Runs once more for each case, since the case before may have changed or removed the
        // option record.
        SetUp();
        c.arrange(m_system);
        // A context that opened no system database stands in for the program's.
        std::optional<DLXAppContext> bare;
        if (c.withoutSystemDatabase)
            bare.emplace();
        DLXNewFloorPromptDlg prompt;
        bool shown = false;
        // A zero timer fires when an event loop runs. If exec() wrongly showed the dialog, its
        // loop would run this, note the modal window and close it; the result would then be
        // Rejected.
        QTimer::singleShot(0, [&shown] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                shown = true;
                modal->close();
            }
        });
        EXPECT_FALSE(prompt.isPromptWanted()) << c.name;
        EXPECT_EQ(prompt.exec(), QDialog::Accepted) << c.name;
        EXPECT_FALSE(shown) << c.name;
        // Lets the pending timer run while the shown flag it captured by reference still exists;
        // left over, it would write to a dead variable in a later round.
        QCoreApplication::processEvents();
    }
}

} // namespace

namespace {

TEST_F(NewFloorPromptTest, Screenshot)
{
    DLXNewFloorPromptDlg prompt;
    prompt.show();
    shelltest::saveScreenshot(&prompt, "new-floor-prompt");
}

} // namespace
