/*
 * Puts a grid view under a tool bar and builds row actions from a table indexed by kind. The two
 * separators made in the constructor are the anchors for later insertions: subclass entries,
 * insert and delete go before the first, move and level actions before the second. The row actions
 * work on the view's data source, which setProject closes when the project goes away.
 */
#include "DLXCustomTableWidget.h"

#include "DLXAppPaths.h"
#include "DLXCloseOnEscape.h"
#include "DLXCustomTableView.h"
#include "DLXShellPictures.h"
#include "TVQDeleteAction.h"
#include "TVQGridDataSource.h"
#include "TVQInsertAction.h"
#include "TVQLevelDownAction.h"
#include "TVQLevelUpAction.h"
#include "TVQMoveDownAction.h"
#include "TVQMoveUpAction.h"

#include <QToolBar>

namespace {

// A constructor has no address to store in a table; each instance of this template is a plain
// function that has one.
template<typename Action>
TVQDataSourceOperatorAction *newAction(const QIcon &icon, const QString &text, QObject *parent)
{
    return new Action(icon, text, parent);
}

// The entries of rowActionSpecs must stay in the order of RowActionKind, since the kind is the
// index.
struct RowActionSpec
{
    TVQDataSourceOperatorAction *(*create)(const QIcon &, const QString &, QObject *);
    const char *iconFile;
    // Untranslated here, only marked for translation; createRowActions passes it through tr() when
    // it builds the action.
    const char *text;
    bool beforeFirstSeparator;
};

// By kind: the move and level actions go between the two separators, insert and delete before
// the first.
const RowActionSpec rowActionSpecs[DLXCustomTableWidget::RowActionKindCount] = {
    {newAction<TVQMoveUpAction>, "Up.png", QT_TRANSLATE_NOOP("DLXCustomTableWidget", "MoveUp"),
     false},
    {newAction<TVQMoveDownAction>, "Down.png",
     QT_TRANSLATE_NOOP("DLXCustomTableWidget", "MoveDown"), false},
    {newAction<TVQLevelUpAction>, "LevelUp.png",
     QT_TRANSLATE_NOOP("DLXCustomTableWidget", "LevelUp"), false},
    {newAction<TVQLevelDownAction>, "LevelDown.png",
     QT_TRANSLATE_NOOP("DLXCustomTableWidget", "LevelDown"), false},
    {newAction<TVQInsertAction>, "Add.png", QT_TRANSLATE_NOOP("DLXCustomTableWidget", "Insert"),
     true},
    {newAction<TVQDeleteAction>, "Delete.png", QT_TRANSLATE_NOOP("DLXCustomTableWidget", "Delete"),
     true},
};

} // namespace

DLXCustomTableWidget::DLXCustomTableWidget(const QString &gridName, QWidget *parent)
    : DLXCustomTableWidget(gridName, RowActionSeparators, parent)
{
}

// The data source and model are read from m_view, so m_view must stay declared before them in the
// class.
DLXCustomTableWidget::DLXCustomTableWidget(const QString &gridName, ToolBarStart start,
                                           QWidget *parent)
    : QMainWindow(parent, Qt::WindowFlags())
    , m_view(new DLXCustomTableView(gridName, this))
    , m_toolBar(new QToolBar(this))
    , m_dataSource(m_view->dataSource())
    , m_model(m_view->gridModel())
{
    m_toolBar->setMovable(false);
    // A main window makes itself a window; this one is a page of its host.
    setWindowFlags(Qt::WindowFlags());
    // Keeps away the main window's own context menu, which would let the user hide the tool bar.
    setContextMenuPolicy(Qt::NoContextMenu);
    // For EmptyToolBar both separators stay null, and QToolBar appends whatever is inserted before
    // a null action.
    if (start == RowActionSeparators) {
        m_firstSeparator = m_toolBar->addSeparator();
        m_secondSeparator = m_toolBar->addSeparator();
    }
    QMainWindow::addToolBar(Qt::TopToolBarArea, m_toolBar);
    setCentralWidget(m_view);
}

DLXCustomTableWidget::~DLXCustomTableWidget() = default;

void DLXCustomTableWidget::setProject(DLXProject *project)
{
    DLXBusinessManagerBase::setProject(project);
    if (project)
        return;
    // Only losing the project touches the grid; filling it for a new one is left to subclasses.
    m_dataSource->setActive(false);
    m_dataSource->setViews({});
}

int DLXCustomTableWidget::createRowActions()
{
    // The defaults are written into the list itself, so actionKinds() returns them afterwards.
    if (m_actionKinds.isEmpty())
        m_actionKinds = {MoveUp, MoveDown, LevelUp, LevelDown};
    for (const qint32 kind : qAsConst(m_actionKinds)) {
        // The range check comes before the kind is used as an index. A kind already built is
        // skipped, so a repeated kind or a second call adds no second button.
        if (kind < 0 || kind >= RowActionKindCount || m_rowActions[kind])
            continue;
        const RowActionSpec &spec = rowActionSpecs[kind];
        TVQDataSourceOperatorAction *action =
            spec.create(QIcon(shellPicture(toolbarIconPath(QLatin1String(spec.iconFile)))),
                        tr(spec.text), this);
        action->setDataSource(m_dataSource);
        // Inserting before a fixed separator keeps the list's order within each group: {MoveUp,
        // Insert, MoveDown} gives Insert, separator, MoveUp, MoveDown, separator.
        m_toolBar->insertAction(spec.beforeFirstSeparator ? m_firstSeparator : m_secondSeparator,
                                action);
        m_rowActions[kind] = action;
    }
    // Counts skipped kinds too: a list of MoveUp and 99 returns 2 though one action is built.
    return m_actionKinds.size();
}

void DLXCustomTableWidget::insertAction(QAction *action)
{
    // Successive entries appear in call order, each directly before the separator and so after
    // those inserted earlier.
    m_toolBar->insertAction(m_firstSeparator, action);
}

void DLXCustomTableWidget::insertWidget(QWidget *widget)
{
    m_toolBar->insertWidget(m_firstSeparator, widget);
}

void DLXCustomTableWidget::insertSeparator()
{
    m_toolBar->insertSeparator(m_firstSeparator);
}

void DLXCustomTableWidget::addAction(QAction *action)
{
    // Hides QWidget::addAction, so a call through a QWidget pointer adds to the window's own
    // actions and not to the tool bar.
    m_toolBar->addAction(action);
}

void DLXCustomTableWidget::addWidget(QWidget *widget)
{
    m_toolBar->addWidget(widget);
}

void DLXCustomTableWidget::addSeparator()
{
    m_toolBar->addSeparator();
}

void DLXCustomTableWidget::keyPressEvent(QKeyEvent *event)
{
    // Keys not taken, including Escape while embedded in a host, go on to the normal handling.
    if (!closeWindowOnEscape(this, event))
        QMainWindow::keyPressEvent(event);
}
