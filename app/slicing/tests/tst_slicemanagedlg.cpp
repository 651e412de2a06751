// "3DSliceManage" over a project made in code, offscreen: its buttons, SaveTo through the dialog
// seam, check states, regrouping and the PDF of the checked slices.
#include "DLX3DSliceEditWnd.h"
#include "DLX3DSliceManageDlg.h"
#include "DLXDragDropBaseTreeView.h"
#include "DLXLocalDataProxy.h"
#include "DLXProject.h"
#include "DLXSliceTools.h"
#include "DataTestEnvironment.h"
#include "ExportReaders.h"
#include "OverLifecycles.h"
#include "ReadOnlyFolder.h"
#include "ViewerTestProject.h"
#include "XKQDialogs.h"
#include "XKQMessageBox.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMetaMethod>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>

namespace {

// Runs the slice management dialog and the slice edit window without a user and checks both the
// widgets and the project tables behind them. Name prompts, message boxes and file dialogs are
// answered by handlers the fixture or the test installs, so a test queues its answers first and
// triggers the button or action afterwards. The dialog tests work on a project built in SetUp and
// read results back through the tree items, the dialog's store and the TriDSlice and
// TriDSliceGroup tables. The edit window tests need no project, but they touch static members and
// an environment variable that outlive a single window.
QImage manageDialogPicture(const QColor &block)
{
    // The grey ground, the block in the caller's colour and the green band give the picture
    // visible content, so a preview or PDF page made from it is easily told from a blank one.
    QImage image(640, 400, QImage::Format_RGB32);
    image.fill(QColor(190, 190, 190));
    QPainter painter(&image);
    painter.fillRect(QRect(120, 80, 300, 220), block);
    painter.fillRect(QRect(0, 320, 640, 30), QColor(60, 140, 60));
    return image;
}

// Each TEST_P runs once per project lifecycle, so the dialog has to behave the same on a project
// just made and on one that was closed and read back. The handlers installed in SetUp capture this
// fixture and read m_names and m_answer at call time, which lets a test change its answers halfway
// through.
class SliceManageDialogTest : public ::testing::TestWithParam<businesstest::ProjectLifecycle>
{
protected:
    void SetUp() override
    {
        datatest::resetEnvironment();
        m_project = std::make_unique<viewertest::ViewerTestProject>(7272);
        if (GetParam() == businesstest::ProjectLifecycle::Reopened)
            m_project->reopen();
        // Only a text prompt with a name still queued is accepted. Any other dialog, or a prompt
        // after the names have run out, is rejected as if the user had cancelled, so a test must
        // queue one name per expected prompt.
        m_answers.onExec([this](QDialog &dialog) {
            auto *ask = dynamic_cast<QInputDialog *>(&dialog);
            if (!ask || m_names.isEmpty())
                return int(QDialog::Rejected);
            ask->setTextValue(m_names.takeFirst());
            return int(QDialog::Accepted);
        });
        // Every message box text is recorded in m_told before the current m_answer is returned,
        // and the handler that was installed before is kept for TearDown.
        m_previousBoxes = setMessageBoxHandler([this](const XKQMessageBoxRequest &request) {
            m_told << request.text;
            return int(m_answer);
        });
    }

    void TearDown() override
    {
        // The handler captures this fixture, so the previous one has to be back before the fixture
        // is destroyed; otherwise a later message box would call into a dead object.
        setMessageBoxHandler(m_previousBoxes);
        m_project.reset();
    }

    // The dialog receives the caller's unsaved flag as a pointer, so the flag must outlive the
    // dialog; the tests declare it first for that reason. Without a folder the images go to
    // m_images, so two dialogs opened in one test share both the project and the image folder.
    std::unique_ptr<DLX3DSliceManageDlg> open(bool add, bool *unsaved = nullptr,
                                              const QString &folder = QString())
    {
        return std::make_unique<DLX3DSliceManageDlg>(
            nullptr, m_project->project(), add, manageDialogPicture(QColor(200, 60, 60)), unsaved,
            folder.isEmpty() ? m_images.path() : folder);
    }

    // Clearing first makes the selection exactly the given items, so an earlier selection cannot
    // decide where the next SaveTo files its slice.
    static void select(DLX3DSliceManageDlg &dialog, const QList<QStandardItem *> &items)
    {
        QItemSelectionModel *selection = dialog.treeView()->selectionModel();
        selection->clearSelection();
        for (QStandardItem *item : items)
            selection->select(item->index(), QItemSelectionModel::Select);
    }

    std::unique_ptr<viewertest::ViewerTestProject> m_project;
    QTemporaryDir m_images;
    QTemporaryDir m_out;
    XKQDialogAnswers m_answers;
    XKQMessageBoxHandler m_previousBoxes;
    // Names for the coming prompts, taken from the front, one per prompt.
    QStringList m_names;
    QStringList m_told;
    QMessageBox::StandardButton m_answer = QMessageBox::Yes;
};

// The edit window makes the folder the management dialog keeps the slice images in.
TEST(SliceEditWindowTest, TheWindowMakesTheSliceImageFolderInTheDataFolder)
{
    QTemporaryDir data;
    // The variable belongs to the whole process, so its value is kept here and put back at the end
    // for the tests that follow.
    const QByteArray saved = qgetenv("LOFTWISE_DATA_DIR");
    qputenv("LOFTWISE_DATA_DIR", QFile::encodeName(data.path()));
    const QString folder = QDir(data.path()).filePath("ScreenShot/3DSlice");
    {
        DLX3DSliceEditWnd window(nullptr);
        EXPECT_TRUE(QFileInfo(folder).isDir());
    }
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link. For a missing folder canonicalPath() gives an empty string, so two missing folders
    // would compare equal; the isDir() check above rules that out.
    EXPECT_EQ(QDir(DLX3DSliceEditWnd::screenshotFolder()).canonicalPath(),
              QDir(folder).canonicalPath());
    qputenv("LOFTWISE_DATA_DIR", saved);
}

// Before its first slice the window has its tools and height switch: the commands and the
// switch may reach them then, and their states carry over into the slice.
TEST(SliceEditWindowTest, ANewWindowHasItsToolsAndHeightSwitchBeforeAnySlice)
{
    // Nothing in this program hides a window through one of its ways out.
    EXPECT_EQ(DLX3DSliceEditWnd::s_lastSize, QSize(0, 0));
    DLX3DSliceEditWnd window(nullptr);
    for (int kind = 0; kind < SliceToolCount; ++kind)
        ASSERT_NE(window.toolAction(kind), nullptr) << kind;
    ASSERT_NE(window.upperHeightRadio(), nullptr);
    ASSERT_NE(window.lowerHeightRadio(), nullptr);
    // Pan is checked by hand so that the height switch below has another tool to displace: after
    // it, the height tool must be checked and Pan must not.
    window.setToolChecked(SliceToolPan, true);
    EXPECT_TRUE(window.toolAction(SliceToolPan)->isChecked());
    window.slotLowerHeightToggled(true);
    EXPECT_FALSE(DLX3DSliceEditWnd::s_measureUpperHeight);
    EXPECT_TRUE(window.toolAction(SliceToolMeasureHeight)->isChecked());
    EXPECT_FALSE(window.toolAction(SliceToolPan)->isChecked());
    // The flag is static, so ending on the upper height also leaves that setting to whatever runs
    // next in this process.
    window.slotUpperHeightToggled(true);
    EXPECT_TRUE(DLX3DSliceEditWnd::s_measureUpperHeight);
}

TEST(SliceEditWindowTest, SlotsAreDeclaredInTheirPublishedOrder)
{
    // Starting at methodOffset() leaves out the slots inherited from the base classes. The
    // meta-object lists a class's slots in the order of their declaration, so adding, removing,
    // renaming or moving one in the header breaks this comparison. Signatures are normalised: a
    // const QString & parameter also reads as QString.
    const QMetaObject &meta = DLX3DSliceEditWnd::staticMetaObject;
    QStringList names;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        if (meta.method(i).methodType() == QMetaMethod::Slot)
            names << QString::fromLatin1(meta.method(i).methodSignature());
    EXPECT_EQ(names.join(QLatin1Char(' ')),
              QStringLiteral("slotDrawPolyLine() slotDrawRectangle() slotDrawLabel() "
                             "slotMeasureDist() slotMeasureAngle() slotDelete() slotSave() "
                             "slotOK() slotCancel() slotVPChanged(int) slotChangeDesc(QString) "
                             "slotPan() slotRotate() slotRotateClockwise() "
                             "slotRotateCounterClockwise() slotZoomIn() slotZoomOut() "
                             "slotMeasureHeight() slotUpperHeightToggled(bool) "
                             "slotLowerHeightToggled(bool) slotWireframeMode(bool)"));
}

TEST_P(SliceManageDialogTest, SaveToFilesThePictureUnderTheSelectedGroupAndClearsUnsaved)
{
    bool unsaved = true;
    auto dialog = open(true, &unsaved);
    QStandardItem *root = dialog->rootItem();
    // With an empty tree nothing can be checked, so export and delete are disabled. SaveTo depends
    // on the selection instead and becomes available once the root is selected.
    EXPECT_EQ(root->rowCount(), 0);
    EXPECT_FALSE(dialog->exportAction()->isEnabled());
    EXPECT_FALSE(dialog->deleteAction()->isEnabled());
    EXPECT_FALSE(dialog->saveToButton()->isEnabled());
    select(*dialog, {root});
    EXPECT_TRUE(dialog->saveToButton()->isEnabled());
    EXPECT_FALSE(dialog->newSubGroupAction()->isEnabled());

    // The new group becomes the selected item by itself: no select() call follows, yet the
    // subgroup action is enabled and the next SaveTo files its slice under this group.
    dialog->newGroupAction()->trigger();
    QStandardItem *group = root->child(0);
    EXPECT_TRUE(group->text().startsWith(QStringLiteral("Group")));
    EXPECT_TRUE(dialog->newSubGroupAction()->isEnabled());
    // The blanks around the name are there to be trimmed; the tree must show "Stair core".
    m_names << QStringLiteral("  Stair core ");
    dialog->saveToButton()->click();
    ASSERT_EQ(group->rowCount(), 1);
    EXPECT_EQ(group->child(0)->text(), QStringLiteral("Stair core"));
    EXPECT_FALSE(unsaved);
    // Groups and slices both carry their record id in SliceIdRole. The slice's stored group id
    // must equal the id on its parent item, which ties the tree to the table.
    const quint64 slice = group->child(0)->data(DLX3DSliceManageDlg::SliceIdRole).toULongLong();
    EXPECT_EQ(dialog->store().slice(slice).asUInt64(QStringLiteral("TriDSliceGroupID")),
              group->data(DLX3DSliceManageDlg::SliceIdRole).toULongLong());
    EXPECT_FALSE(dialog->store().picture(slice).isNull());

    // The preview shows the selected slice's picture.
    select(*dialog, {group->child(0)});
    dialog->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog->previewLabel()->pixmap(Qt::ReturnByValue).isNull());
    // The screenshot is written for people to look at; no check depends on it.
    QDir pictures(QCoreApplication::applicationDirPath() + QStringLiteral("/../pictures"));
    pictures.mkpath(QStringLiteral("."));
    dialog->grab().save(pictures.filePath(QStringLiteral("slice-manage-dialog.png")));
}

TEST_P(SliceManageDialogTest, APictureThatCannotBeWrittenIsAnErrorAndStaysUnsaved)
{
    // The project's stored files, where the picture goes, cannot be written.
    const ReadOnlyFolder readOnly(
        QDir::cleanPath(DLXLocalDataProxy::projectFileFolder(m_project->project()->projectId()))
            .toStdString());
    if (!readOnly.isReadOnly())
        GTEST_SKIP() << "this file system cannot make a folder read-only";
    bool unsaved = true;
    auto dialog = open(true, &unsaved);
    select(*dialog, {dialog->rootItem()});
    m_names << QStringLiteral("North");
    dialog->saveToButton()->click();
    ASSERT_EQ(m_told.size(), 1);
    EXPECT_TRUE(m_told[0].contains(QStringLiteral("cannot be written")));
    EXPECT_TRUE(unsaved);
    // A failed picture must not leave half a slice behind, so neither a tree row nor a table
    // record may exist.
    EXPECT_EQ(dialog->rootItem()->rowCount(), 0);
    EXPECT_EQ(m_project->project()->table(QStringLiteral("TriDSlice")).recordCount(), 0);

    // A name of blanks is trimmed to nothing and refused with its own message. The folder is still
    // read-only here, so that message also shows that the name is checked before any writing is
    // reported as failed.
    m_names << QStringLiteral("   ");
    dialog->saveToButton()->click();
    EXPECT_EQ(m_told.last(), QStringLiteral("Name can't be empty."));
}

TEST_P(SliceManageDialogTest, CheckedSlicesExportOnePageEachAndDeleteWithTheirGroup)
{
    bool unsaved = true;
    auto dialog = open(true, &unsaved);
    QStandardItem *root = dialog->rootItem();
    select(*dialog, {root});
    dialog->newGroupAction()->trigger();
    QStandardItem *group = root->child(0);
    // The group is selected again in each pass so that both slices land in it, whatever a save
    // leaves selected.
    for (const char *name : {"West", "East"}) {
        select(*dialog, {group});
        m_names << QString::fromLatin1(name);
        dialog->saveToButton()->click();
    }
    select(*dialog, {root});
    m_names << QStringLiteral("Loose");
    dialog->saveToButton()->click();
    ASSERT_EQ(group->rowCount(), 2);
    ASSERT_EQ(root->rowCount(), 2);

    // One of the group's two slices is checked, so the group and the root above it both turn
    // partial. Only slices count in checkedSliceIds(), hence 1.
    group->child(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(group->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(root->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(dialog->checkedSliceIds().size(), 1);
    // Checking the group checks both slices inside it. "Loose" lies outside and stays unchecked,
    // so the count is 2 and the PDF below gets two pages.
    group->setCheckState(Qt::Checked);
    ASSERT_EQ(dialog->checkedSliceIds().size(), 2);
    EXPECT_TRUE(dialog->exportAction()->isEnabled());

    const QString pdf = m_out.filePath(QStringLiteral("two.pdf"));
    m_answers.onFileDialog([&](const XKQFileDialogRequest &) { return QStringList{pdf}; });
    dialog->exportAction()->trigger();
    EXPECT_EQ(viewpointtest::pdfPageCount(pdf), 2);
    const QString info = viewpointtest::runReader(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << qPrintable(info);
    viewpointtest::runReader(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"),
         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
         QCoreApplication::applicationDirPath() + QStringLiteral("/../pictures/slice-pdf-dialog")});

    // Answering No must leave the tree alone. Yes then removes the checked group together with its
    // two slices, leaving "Loose" as the one slice record and no group record.
    m_answer = QMessageBox::No;
    dialog->deleteAction()->trigger();
    EXPECT_EQ(root->rowCount(), 2);
    m_answer = QMessageBox::Yes;
    dialog->deleteAction()->trigger();
    EXPECT_EQ(root->rowCount(), 1);
    EXPECT_EQ(root->child(0)->text(), QStringLiteral("Loose"));
    EXPECT_EQ(m_project->project()->table(QStringLiteral("TriDSlice")).recordCount(), 1);
    EXPECT_EQ(m_project->project()->table(QStringLiteral("TriDSliceGroup")).recordCount(), 0);
}

TEST_P(SliceManageDialogTest, ATypedNameWithoutSuffixBecomesAPdfFile)
{
    auto dialog = open(true);
    select(*dialog, {dialog->rootItem()});
    m_names << QStringLiteral("North");
    dialog->saveToButton()->click();
    ASSERT_EQ(dialog->rootItem()->rowCount(), 1);
    dialog->rootItem()->child(0)->setCheckState(Qt::Checked);
    m_answers.onFileDialog([this](const XKQFileDialogRequest &) {
        return QStringList{m_out.filePath(QStringLiteral("slices"))};
    });
    dialog->exportAction()->trigger();
    // Listing the whole folder proves more than looking for slices.pdf: a second file under the
    // bare typed name would fail the test too.
    EXPECT_EQ(QDir(m_out.path()).entryList(QDir::Files), QStringList{"slices.pdf"});
    EXPECT_EQ(viewpointtest::pdfPageCount(m_out.filePath(QStringLiteral("slices.pdf"))), 1);
}

TEST_P(SliceManageDialogTest, MovedItemsTakeTheirParentInTheTreeAndRenamesAreStored)
{
    auto dialog = open(false);
    QStandardItem *root = dialog->rootItem();
    dialog->newGroupAction()->trigger();
    dialog->newGroupAction()->trigger();
    QStandardItem *first = root->child(0), *second = root->child(1);
    const quint64 firstId = first->data(DLX3DSliceManageDlg::SliceIdRole).toULongLong();
    const quint64 secondId = second->data(DLX3DSliceManageDlg::SliceIdRole).toULongLong();
    // The slice goes straight into the store with parent 0, the top level, so a second dialog is
    // opened to read it. Its tree then has three rows: the two groups, followed by the slice.
    const quint64 slice =
        dialog->store().addSlice(QStringLiteral("S"), 0, manageDialogPicture(Qt::blue));
    Q_UNUSED(slice)
    auto reopened = open(false);
    QStandardItem *top = reopened->rootItem();
    ASSERT_EQ(top->rowCount(), 3);
    // What the view's move does on a drop of the second group and the slice onto the first.
    QStandardItem *firstItem = top->child(0);
    // Row 2 is taken before row 1, since removing row 1 first would move the slice up and leave
    // row 2 empty.
    const QList<QStandardItem *> sliceRow = top->takeRow(2);
    const QList<QStandardItem *> groupRow = top->takeRow(1);
    firstItem->appendRow(groupRow);
    firstItem->appendRow(sliceRow);
    // The rows are already in their new place when the slot is called, as the test name says:
    // parents are read from the tree. Events are processed before the store is read, so an update
    // queued for later counts as well.
    reopened->slotDragEvent(groupRow[0]->index(), firstItem->index());
    QCoreApplication::processEvents();
    const DLXSliceStore &store = reopened->store();
    EXPECT_EQ(store.group(secondId).asUInt64(QStringLiteral("TriDSliceGroupPID")), firstId);
    EXPECT_EQ(store.slice(slice).asUInt64(QStringLiteral("TriDSliceGroupID")), firstId);
    EXPECT_TRUE(store.group(firstId).isNull(QStringLiteral("TriDSliceGroupPID")));

    // Renaming in the tree stores even an empty name, unlike SaveTo, which refuses one.
    groupRow[0]->setText(QString());
    EXPECT_EQ(store.name(secondId), QString());
    firstItem->setText(QStringLiteral("Levels 1-3"));
    EXPECT_EQ(store.name(firstId), QStringLiteral("Levels 1-3"));
}

} // namespace

// Supplies the lifecycles as parameters; without it the TEST_P cases above would have nothing to
// run with.
INSTANTIATE_OVER_LIFECYCLES(SliceManageDialogTest);
