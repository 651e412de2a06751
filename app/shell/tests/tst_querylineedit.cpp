/*
 * Drives a query line edit with synthetic clicks and a key press, then checks its signals, text
 * and geometry; a second case saves a picture of it.
 */
#include "DLXPushButton.h"
#include "DLXQueryLineEdit.h"
#include "ShellTestSupport.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(QueryLineEdit, ButtonsAndReturnAskAndTheTextStays)
{
    DLXQueryLineEdit edit;
    edit.show();
    QSignalSpy query(&edit, &DLXQueryLineEdit::signalQuery);
    QSignalSpy clear(&edit, &DLXQueryLineEdit::signalClear);
    edit.setText("wall");
    QTest::mouseClick(edit.searchButton(), Qt::LeftButton);
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::mouseClick(edit.clearButton(), Qt::LeftButton);
    // One query comes from the search button and one from Return; the clear click adds none.
    EXPECT_EQ(query.count(), 2);
    EXPECT_EQ(clear.count(), 1);
    EXPECT_EQ(edit.text(), QString("wall"));
    EXPECT_EQ(edit.size(), QSize(170, 22));
    EXPECT_EQ(edit.searchButton()->geometry(), QRect(132, 3, 16, 16));
    // Gaps are 3 pixels: 132+16+3=151, and 151+16+3=170.
    EXPECT_EQ(edit.clearButton()->geometry(), QRect(151, 3, 16, 16));
}

} // namespace

namespace {

TEST(QueryLineEdit, Screenshot)
{
    DLXQueryLineEdit edit;
    edit.setText("wall");
    edit.show();
    shelltest::saveScreenshot(&edit, "query-line-edit");
}

} // namespace
