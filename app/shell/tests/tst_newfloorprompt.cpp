#include "DLXNewFloorPromptDlg.h"
#include "DataTestEnvironment.h"
#include "ShellTestSupport.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace {

class NewFloorPromptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        datatest::resetEnvironment();
        m_system = datatest::loadProgramDatabase("SysInfo.TVQ");
    }
    bool option() const
    {
        return m_system.tableByName("DB", "Option").record(0).asBoolean("ShowAddFloorPrompt");
    }

    TVQModel m_system;
};

TEST_F(NewFloorPromptTest, CloseWithTheBoxTickedStopsThePrompt)
{
    ASSERT_TRUE(option());
    DLXNewFloorPromptDlg prompt(nullptr, m_system);
    EXPECT_TRUE(prompt.isPromptWanted());
    prompt.stopBox()->setChecked(true);
    prompt.slotOK();
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    EXPECT_FALSE(option());
    // Now exec() answers at once, without a dialog.
    DLXNewFloorPromptDlg next(nullptr, m_system);
    EXPECT_EQ(next.exec(), QDialog::Accepted);
    EXPECT_FALSE(next.isVisible());
}

TEST_F(NewFloorPromptTest, ClosingOtherwiseLeavesTheOptionAlone)
{
    const struct
    {
        bool ticked;
        bool viaClose; // the window's own close: a rejection
    } cases[] = {{false, false}, {true, true}, {false, true}};
    for (const auto &c : cases) {
        DLXNewFloorPromptDlg prompt(nullptr, m_system);
        prompt.stopBox()->setChecked(c.ticked);
        if (c.viaClose)
            prompt.reject();
        else
            prompt.slotOK();
        EXPECT_TRUE(option()) << c.ticked << c.viaClose;
    }
}

} // namespace

namespace {

TEST_F(NewFloorPromptTest, Screenshot)
{
    DLXNewFloorPromptDlg prompt(nullptr, m_system);
    prompt.show();
    shelltest::saveScreenshot(&prompt, "new-floor-prompt");
}

} // namespace
