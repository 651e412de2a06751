/*
 * Builds the tool bar and steers one view of the bound table through its data source. The filter
 * in m_currentFilter is the shared state: setCurrentFilter applies it, a refill replaces it on the
 * view for a while and then restores it, and the export hands it to writeSheet. bindTable has to
 * come first, since without a view node a filter is remembered but reaches no view.
 */
#include "DLXQuantityWindow.h"

#include "DLXAppPaths.h"
#include "DLXQuantityExcelExport.h"
#include "DLXQuantityPictures.h"
#include "TVQGridDataSource.h"
#include "TVQTable.h"
#include "TVQView.h"
#include "TVQViewNode.h"
#include "XKQMessageBox.h"

#include <QAction>
#include <QLineEdit>
#include <QToolBar>

DLXQuantityWindow::DLXQuantityWindow(const QString &layoutFile, QWidget *parent)
    : DLXCustomTableWidget(configResourceFilePath(QStringLiteral("ElementQuantity"), layoutFile),
                           parent)
    , m_exportAction(new QAction(exportExcelIcon(), tr("Export Selection"), this))
    , m_filterEdit(new QLineEdit)
{
    QToolBar *bar = toolBar();
    bar->setWindowTitle(tr("Export Toolbar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addAction(m_exportAction);
    bar->addSeparator();
    m_filterEdit->setFixedWidth(120);
    // The edit was created without a parent; addWidget hands its ownership to the tool bar.
    bar->addWidget(m_filterEdit);
    QAction *filter = bar->addAction(tr("Filter"));
    QAction *clear = bar->addAction(tr("Clear"));
    bar->setIconSize(QSize(20, 20));
    connect(m_exportAction, &QAction::triggered, this, &DLXQuantityWindow::slotExportSelection);
    connect(filter, &QAction::triggered, this, &DLXQuantityWindow::onFilter);
    connect(clear, &QAction::triggered, this, &DLXQuantityWindow::onClear);
    // Export stays disabled until the first refill ends; a failed fill or a reset enables it too.
    m_exportAction->setEnabled(false);
}

DLXQuantityWindow::~DLXQuantityWindow() = default;

void DLXQuantityWindow::bindTable(const TVQTable &table)
{
    dataSource()->setViewList({table.createView(QString())});
    dataSource()->setActive(true);
}

void DLXQuantityWindow::setViewFilter(const QString &filter)
{
    // A window whose project was taken away shows no view.
    if (TVQViewNode *node = dataSource()->viewNodeAt(0))
        node->view().setFilter(filter);
}

void DLXQuantityWindow::setCurrentFilter(const QString &filter)
{
    // Stored even when there is no view, so a later endRefill applies this filter and not an older
    // one.
    m_currentFilter = filter;
    dataSource()->setActive(false);
    setViewFilter(filter);
    dataSource()->setActive(true);
}

void DLXQuantityWindow::beginRefill()
{
    // A view is told of every row written and walks the rows it shows to place each one: while
    // the fill writes, the view admits no row, and it reads them all once its filter is back.
    dataSource()->setActive(false);
    // m_currentFilter stays untouched here, because endRefill restores the view from it.
    setViewFilter(QStringLiteral("False"));
}

void DLXQuantityWindow::endRefill(const QString &failure)
{
    // The filter returns before the source is activated, so the grid never shows unfiltered rows;
    // the prompt waits until the grid is live again.
    setViewFilter(m_currentFilter);
    dataSource()->setActive(true);
    m_exportAction->setEnabled(true);
    if (!failure.isEmpty())
        showPrompt(failure);
}

void DLXQuantityWindow::reset()
{
    // Going through refill reports a failure of clearRows like that of a fill, and keeps the
    // current filter.
    refill([this] { clearRows(); });
}

void DLXQuantityWindow::onClear()
{
    m_filterEdit->clear();
    setCurrentFilter(QString());
}

void DLXQuantityWindow::slotExportSelection()
{
    // The lambda reads the filter when the sheet is filled, not when the export is started.
    exportQuantitySheet(this,
                        [this](DLXQuantitySheet &sheet) { writeSheet(sheet, m_currentFilter); });
}
