// The revision window of a model file: deleting an older revision renumbers only the later ones;
// deleting the newest, after a Yes, removes the model file with its revisions and building links.
#include "DLXCentralProcessingEvent.h"
#include "DLXCustomTableView.h"
#include "DLXModelFileRevisionWnd.h"
#include "DLXRichEditDlg.h"
#include "ModelImportFixture.h"

#include "TVQRecordList.h"

#include <QAction>
#include <QTextEdit>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace importtest;

namespace {

// Every test starts from one model file, 4242, linked to one building, with revisions 7001, 7002
// and 7003 numbered 1, 2 and 3. The tests act on the window through its actions and slots, then
// compare the tables and the recorded removals and questions.
class RevisionWindowTest : public ModelImportFixture
{
protected:
    void SetUp() override
    {
        ModelImportFixture::SetUp();
        const TVQTable files = table_("ModelFile");
        const TVQRecord file = files.newRecord();
        file.setAsUInt64("ModelFileID", kModelFile);
        file.setAsString("Name", "duplex");
        files.appendRecord(file);
        const TVQRecord building = addBuilding("Duplex", "D");
        const TVQTable links = table_("ModelFileBuilding");
        const TVQRecord link = links.newRecord();
        link.setAsUInt64("ModelFileID", kModelFile);
        // The link takes the id the building record was given; the ids of the file and its
        // revisions are fixed, so the tests can name them.
        link.setAsUInt64("BuildingID", building.uniqueId());
        links.appendRecord(link);
        const TVQTable revisions = table_("ModelFileRevision");
        for (int number = 1; number <= 3; ++number) {
            const TVQRecord revision = revisions.newRecord();
            revision.setAsUInt64("ModelFileRevisionID", kFirstRevision + number);
            revision.setAsUInt64("ModelFileID", kModelFile);
            revision.setAsInteger("Revision", number);
            revision.setAsString("Remark", QString("issue %1").arg(number));
            revisions.appendRecord(revision);
        }
        m_window.resize(900, 300);
        // All rows are in the tables before the window gets the project and then the file id, so
        // its first look at the file finds three revisions.
        m_window.setProject(m_project.get());
        m_window.slotFileIDChanged(kModelFile);
    }
    void TearDown() override
    {
        // The window is a member and outlives TearDown, so it must let go of the project before
        // the base fixture takes that down.
        m_window.setProject(nullptr);
        ModelImportFixture::TearDown();
    }
    TVQRecord revision(quint64 id) const { return table_("ModelFileRevision").recordByUniqueId(id); }
    void select(std::initializer_list<quint64> ids)
    {
        QVector<TVQRecord> records;
        for (const quint64 id : ids)
            records << revision(id);
        selectRows(m_window.view(), records);
        // Called directly, so the window takes up the new selection whether or not the view has
        // signalled it.
        m_window.slotRevSelectionChanged();
    }
    // Gives the numbers by revision id, not by row order, with -1 for a revision that is gone. A
    // place in the list thus stands for the same revision before and after a deletion.
    QList<int> numbers() const
    {
        QList<int> values;
        for (const quint64 id : {kFirstRevision + 1, kFirstRevision + 2, kFirstRevision + 3}) {
            const TVQRecord record = revision(id);
            values << (record.isEmpty() ? -1 : record.asInteger("Revision"));
        }
        return values;
    }

    static constexpr quint64 kModelFile = 4242;
    // Revision ids start well above the numbers 1 to 3, so an id mistaken for a number cannot
    // match what the tests expect.
    static constexpr quint64 kFirstRevision = 7000;
    DLXModelFileRevisionWnd m_window;
};

TEST_F(RevisionWindowTest, DeletingAnOlderRevisionRenumbersOnlyTheLaterOnes)
{
    // SetUp has shown the file but selected no row, and both actions need one.
    EXPECT_FALSE(m_window.deleteAction()->isEnabled());
    EXPECT_FALSE(m_window.saveAsAction()->isEnabled());
    select({kFirstRevision + 2});
    ASSERT_TRUE(m_window.deleteAction()->isEnabled());
    savePicture(&m_window, "revision-window");
    m_window.deleteAction()->trigger();
    EXPECT_TRUE(m_boxes.requests().isEmpty()); // an older revision goes without a question
    ASSERT_EQ(m_receiver.removals.size(), 1u);
    EXPECT_EQ(m_receiver.removals[0].code, dlxop::RevisionGeometryRemoved);
    // 7001 keeps number 1, 7002 is gone, and 7003 moves down from 3 to 2 to close the gap.
    EXPECT_EQ(numbers(), (QList<int>{1, -1, 2}));
    EXPECT_FALSE(m_window.deleteAction()->isEnabled());
    EXPECT_FALSE(m_window.saveAsAction()->isEnabled());
}

TEST_F(RevisionWindowTest, DeletingTheNewestRemovesTheModelFileAfterAYes)
{
    // 7003 has the highest number, which makes it the current revision; the same delete action now
    // has to ask first.
    select({kFirstRevision + 3});
    m_boxes.setAnswer(QMessageBox::No);
    m_window.deleteAction()->trigger();
    ASSERT_EQ(m_boxes.requests().size(), 1);
    EXPECT_EQ(m_boxes.requests().last().text,
              "This is the current revision,delete it will also delete associated file and "
              "revisions,proceed?");
    // After a No the tables are as before and no removal has been announced.
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(m_receiver.removals.empty());

    m_boxes.setAnswer(QMessageBox::Yes);
    // The row is not selected again: the second question comes from the selection made at the
    // start of the test.
    m_window.deleteAction()->trigger();
    // One removal stands for the whole file; the three revisions are not announced one by one.
    ASSERT_EQ(m_receiver.removals.size(), 1u);
    EXPECT_EQ(m_receiver.removals[0].code, dlxop::ModelFileGeometryRemoved);
    EXPECT_EQ(count("ModelFile"), 0);
    EXPECT_EQ(count("ModelFileRevision"), 0);
    // No link is left to keep the building locked.
    EXPECT_EQ(count("ModelFileBuilding"), 0);
}

TEST_F(RevisionWindowTest, TheToolBarHoldsSaveAsASeparatorAndDelete)
{
    const QList<QAction *> entries = m_window.toolBar()->actions();
    // Stops the test here on a wrong count, as the lines below index entries 0 to 2.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0], m_window.saveAsAction());
    EXPECT_TRUE(entries[1]->isSeparator());
    EXPECT_EQ(entries[2], m_window.deleteAction());
    EXPECT_EQ(m_window.toolBar()->windowTitle(), "Revision TB");
    EXPECT_EQ(m_window.toolBar()->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

TEST_F(RevisionWindowTest, TheChangeDescriptionIsEditedInATextDialog)
{
    select({kFirstRevision + 1});
    // Must be in place before the slot is called, since the answer is given while the dialog runs
    // inside it.
    m_dialogs.onExec([](QDialog &dialog) {
        auto *text = qobject_cast<DLXRichEditDlg *>(&dialog);
        // Another kind of dialog is turned down, so the remark stays "issue 1" and the last check
        // fails.
        if (!text)
            return int(QDialog::Rejected);
        EXPECT_EQ(text->edit()->toPlainText(), "issue 1");
        text->edit()->setPlainText("first issue, corrected");
        return int(QDialog::Accepted);
    });
    // The index is invalid on purpose: which revision is edited follows from the selection, not
    // from the cell.
    m_window.slotTableViewBtnClicked(QModelIndex());
    EXPECT_EQ(revision(kFirstRevision + 1).asString("Remark"), "first issue, corrected");
}

} // namespace
