// Apart from the other context tests: the record engine, once loaded, stays for the process.
#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "TVQEngineUtils.h"
#include "XKQMessageBoxRecorder.h"

#include <gtest/gtest.h>

// A record engine that cannot be had leaves the program without its system database; one box
// says so, titled "Error" with the information icon.
TEST(AppContextWithoutEngine, NoSystemDatabaseIsToldInABoxTitledError)
{
    setProgramFolderPath(QStringLiteral(LOFTWISE_PROGRAM_DIR));
    tvq::setDefaultEngineFileName(QStringLiteral("/nonexistent/folder/TVQEngine.so"));
    XKQMessageBoxRecorder boxes;
    DLXAppContext context;
    context.openSystemDatabase();
    EXPECT_TRUE(context.systemModel().isEmpty());
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests()[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes.requests()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(boxes.requests()[0].text, QStringLiteral("m_pSysInfo = null"));
}
