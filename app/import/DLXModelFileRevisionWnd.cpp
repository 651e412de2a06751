/*
 * Keeps a grid of one model file's revisions and, in m_current, the record being worked on.
 * slotFileIDChanged() sets the grid's filter, slotRevSelectionChanged() fills m_current, and the
 * edit and delete slots act on m_current rather than on the view, so code that changes the rows
 * must clear it and call updateActions(). Deletion relies on revisions being numbered 1 to n
 * without gaps; deleteOlderRevision() restores that numbering after taking one out.
 */
#include "DLXModelFileRevisionWnd.h"

#include "DLXAppPaths.h"
#include "DLXCentralProcessingEvent.h"
#include "DLXCustomTableView.h"
#include "DLXCustomTableViewDelegate.h"
#include "DLXMessages.h"
#include "DLXProject.h"
#include "DLXRichEditDlg.h"
#include "DLXShellPictures.h"
#include "TVQGridDataSource.h"
#include "TVQGridDataSourceModel.h"
#include "TVQRecordList.h"
#include "TVQTable.h"
#include "XKQDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QTextEdit>
#include <QToolBar>

namespace {

QString revisionsOfModelFile(quint64 modelFileId)
{
    // For model file 42 this gives "ModelFileID = 42"; it serves both the grid's filter and the
    // record searches.
    return QStringLiteral("%1 = %2").arg(QStringLiteral("ModelFileID")).arg(modelFileId);
}

} // namespace

DLXModelFileRevisionWnd::DLXModelFileRevisionWnd(QWidget *parent)
    : DLXCustomTableWidget(
          configResourceFilePath(QStringLiteral("modelFile"), QStringLiteral("ModelFileVer.TVF")),
          EmptyToolBar, parent)
    , m_saveAs(new QAction(QIcon(shellPicture(toolbarIconPath(QStringLiteral("SaveAs.png")))),
                           tr("Model SaveAs..."), this))
    , m_delete(new QAction(QIcon(shellPicture(toolbarIconPath(QStringLiteral("Delete.png")))),
                           tr("Delete"), this))
{
    toolBar()->setWindowTitle(tr("Revision TB"));
    initUi();
}

void DLXModelFileRevisionWnd::initUi()
{
    m_delegate = new DLXCustomTableViewDelegate(view());
    m_delegate->setModel(model());
    view()->setItemDelegate(m_delegate);
    connect(m_delegate, &DLXCustomTableViewDelegate::sigButtonTriggered, this,
            &DLXModelFileRevisionWnd::slotTableViewBtnClicked);
    view()->setSelectionMode(CorvaneAbstractItemView::SingleSelection);
    view()->setSelectionBehavior(CorvaneAbstractItemView::SelectRows);
    toolBar()->setAutoFillBackground(true);
    toolBar()->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar()->setIconSize(QSize(16, 16));
    addAction(m_saveAs);
    addSeparator();
    addAction(m_delete);
    connect(m_delete, &QAction::triggered, this, &DLXModelFileRevisionWnd::slotDeleteRevision);
    connect(m_saveAs, &QAction::triggered, this, &DLXModelFileRevisionWnd::slotSaveAs);
    connect(view(), &DLXCustomTableView::sigSelectionChanged, this,
            &DLXModelFileRevisionWnd::slotRevSelectionChanged);
    updateActions();
}

void DLXModelFileRevisionWnd::setProject(DLXProject *project)
{
    DLXCustomTableWidget::setProject(project);
    // The filter "false" lets no record through: the grid has its table but stays empty until
    // slotFileIDChanged() names a model file.
    if (project)
        loadRevisions(QStringLiteral("false"));
}

void DLXModelFileRevisionWnd::reset()
{
    m_current = TVQRecord();
    updateActions();
}

void DLXModelFileRevisionWnd::activateGrid()
{
    dataSource()->setActive(true);
}

void DLXModelFileRevisionWnd::deactivateGrid()
{
    dataSource()->setActive(false);
}

void DLXModelFileRevisionWnd::loadRevisions(const QString &filter)
{
    // The source is inactive while its view list is exchanged and active afterwards, even if
    // deactivateGrid() had switched it off before.
    dataSource()->setActive(false);
    dataSource()->setViewList(
        {project()->table(QStringLiteral("ModelFileRevision")).createView(filter)});
    dataSource()->setActive(true);
}

void DLXModelFileRevisionWnd::updateActions()
{
    m_saveAs->setEnabled(false);
    m_delete->setEnabled(!m_current.isEmpty());
}

void DLXModelFileRevisionWnd::slotFileIDChanged(quint64 llFileID)
{
    if (!project())
        return;
    loadRevisions(revisionsOfModelFile(llFileID));
    // The record chosen before belongs to the previous model file; if kept, it could still be
    // deleted from here.
    m_current = TVQRecord();
    updateActions();
}

void DLXModelFileRevisionWnd::slotRevSelectionChanged()
{
    const TVQRecordList selected = view()->selectedRecords();
    // Anything but exactly one selected row, none included, counts as no current revision.
    m_current = selected.count() == 1 ? selected.record(0) : TVQRecord();
    updateActions();
}

void DLXModelFileRevisionWnd::slotSaveAs() {}

void DLXModelFileRevisionWnd::slotTableViewBtnClicked(const QModelIndex &)
{
    // Only the change description carries a cell button (every other field is read-only).
    if (m_current.isEmpty())
        return;
    const QString title = QCoreApplication::translate("General", "Edit Change Description");
    DLXRichEditDlg dialog(title, tr("Change Description"),
                          m_current.asString(QStringLiteral("Remark")), this, 400, 300);
    // Cancel leaves the record untouched; on acceptance the text is stored plain, without
    // formatting.
    if (execDialog(dialog) == QDialog::Accepted)
        m_current.setAsString(QStringLiteral("Remark"), dialog.edit()->toPlainText());
}

void DLXModelFileRevisionWnd::slotDeleteRevision()
{
    if (m_current.isEmpty() || !project())
        return;
    const quint64 modelFileId = m_current.asUInt64(QStringLiteral("ModelFileID"));
    const int revisionCount = project()
                                  ->table(QStringLiteral("ModelFileRevision"))
                                  .selectRecords(revisionsOfModelFile(modelFileId))
                                  .count();
    // With numbers running from 1 without gaps, the newest revision's number equals the count: of
    // 3 revisions, number 3 takes the whole model file, number 2 only itself. A sole revision, 1
    // of 1, is also the newest.
    if (m_current.asInteger(QStringLiteral("Revision")) == revisionCount) {
        if (askQuestion(tr("This is the current revision,delete it will also delete associated "
                           "file and revisions,proceed?"),
                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        deleteModelFile(modelFileId);
    } else {
        deleteOlderRevision(m_current);
    }
    // The record was just deleted, so it must not stay current; answering No returned earlier and
    // keeps it.
    m_current = TVQRecord();
    updateActions();
}

void DLXModelFileRevisionWnd::deleteModelFile(quint64 modelFileId)
{
    // The removal takes the model file whole, its revisions and building links included.
    project()->executeOperation(dlxop::RemoveModelFileGeometry, {modelFileId});
}

void DLXModelFileRevisionWnd::deleteOlderRevision(const TVQRecord &revision)
{
    DLXProject &open = *project();
    const quint64 revisionId = revision.asUInt64(QStringLiteral("ModelFileRevisionID"));
    const int number = revision.asInteger(QStringLiteral("Revision"));
    open.executeOperation(dlxop::RemoveRevisionGeometry, {revisionId});
    // Only the later revisions move down: the earlier ones keep their numbers.
    const TVQTable revisions = open.table(QStringLiteral("ModelFileRevision"));
    const TVQRecordList siblings = revisions.selectRecords(
        revisionsOfModelFile(revision.asUInt64(QStringLiteral("ModelFileID"))));
    // Renumbering and deletion share one edit: if either throws, both are rolled back and the
    // exception passes on to the caller. A half-done change would break the match of highest
    // number and count that slotDeleteRevision() tests.
    open.beginEdit();
    try {
        for (int i = 0; i < siblings.count(); ++i) {
            const TVQRecord sibling = siblings.record(i);
            const int value = sibling.asInteger(QStringLiteral("Revision"));
            // Deleting 2 of 4 turns 3 into 2 and 4 into 3; 1 stays, and so does the record being
            // deleted, since its value is not above number. Three remain, numbered 1 to 3.
            if (value > number)
                sibling.setAsInteger(QStringLiteral("Revision"), value - 1);
        }
        revisions.deleteRecord(revision);
    } catch (...) {
        open.rollbackEdit();
        throw;
    }
    open.commitEdit();
}
