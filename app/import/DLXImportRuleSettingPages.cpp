// The form of the import rule dialog: one tab per model type, each with its EDO rule page, its
// element rule page and, for model type 1, the quantity rule page.
#include "DLXImportRuleSetting.h"

#include "DLXAddEDORuleDelegate.h"
#include "DLXAppPaths.h"
#include "DLXImportPictures.h"
#include "DLXImportRuleFilters.h"
#include "DLXImportRuleSetDelegate.h"
#include "DLXQuantitySettingWidget.h"
#include "TVQDataSourceNodeDef.h"
#include "TVQDeleteAction.h"
#include "TVQGridDataSource.h"
#include "TVQGridDataSourceModel.h"
#include "TVQGridTreeAction.h"
#include "TVQInsertAction.h"
#include "TVQMoveDownAction.h"
#include "TVQMoveUpAction.h"
#include "TVQRecordList.h"
#include "TVQTableView.h"
#include "XKQGridLayouts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString layoutPath(const char *file)
{
    return configResourceFilePath(QStringLiteral("modelFile"), QLatin1String(file));
}

QToolBar *ruleToolBar(QWidget *parent)
{
    auto *toolBar = new QToolBar(parent);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->setIconSize(QSize(16, 16));
    return toolBar;
}

QGroupBox *groupOf(const QString &title, QToolBar *toolBar, QWidget *view, QWidget *parent,
                   int margins)
{
    auto *group = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(margins, margins, margins, margins);
    // Adding the bar and the view to the group's layout makes them children of the group, whatever
    // parent they were created with.
    layout->addWidget(toolBar);
    layout->addWidget(view);
    return group;
}

// A grid of the page: its model (with its data source) loaded with the layout, and its view.
TVQTableView *gridOf(const char *layout, QWidget *page, TVQGridDataSourceModel **model)
{
    *model = new TVQGridDataSourceModel(page);
    (*model)->gridDataSource()->loadGridSetting(layoutPath(layout));
    // View and model are both created as children of the page, so the raw pointers kept in
    // ModelTypePage are not deleted by hand.
    auto *view = new TVQTableView(page);
    view->setModel(*model);
    return view;
}

// The tree and move actions show their pictures only; "New" and "Delete" are the bars' texts.
void addTreeActions(QToolBar *toolBar, TVQTableView *view)
{
    auto *expand = new TVQGridExpandAction(importToolbarIcon(QStringLiteral("ExpandAll.png")),
                                           QString(), toolBar);
    auto *collapse = new TVQGridCollapseAction(importToolbarIcon(QStringLiteral("CollapseAll.png")),
                                               QString(), toolBar);
    // The two actions differ in type; the casts to their common base let one loop set them up.
    for (TVQGridTreeAction *action :
         {static_cast<TVQGridTreeAction *>(expand), static_cast<TVQGridTreeAction *>(collapse)}) {
        action->mode = TVQGridTreeAction::AllRows;
        action->setGridView(view);
        toolBar->addAction(action);
    }
}

TVQInsertAction *newRuleAction(TVQGridDataSource *source, QToolBar *toolBar)
{
    auto *action = new TVQInsertAction(importToolbarIcon(QStringLiteral("Add.png")),
                                       DLXImportRuleSetting::tr("New"), toolBar);
    action->setDataSource(source);
    // Both sources passed in hold a single view, so index 0 is the rule table of that detail grid.
    action->insertViewIndex = 0;
    action->setInsertFlag(false);
    toolBar->addAction(action);
    return action;
}

// Creates the button only. Which records may go is settled by canDelete, where the caller connects
// that signal to a slot.
TVQDeleteAction *deleteAction(TVQGridDataSource *source, QToolBar *toolBar)
{
    auto *action = new TVQDeleteAction(importToolbarIcon(QStringLiteral("Delete.png")),
                                       DLXImportRuleSetting::tr("Delete"), toolBar);
    action->setDataSource(source);
    toolBar->addAction(action);
    return action;
}

QWidget *splitPage(QWidget *page, QGroupBox *master, QGroupBox *detail, int masterSize,
                   int detailSize)
{
    auto *splitter = new QSplitter(Qt::Horizontal, page);
    splitter->addWidget(master);
    splitter->addWidget(detail);
    // QSplitter scales these sizes to the width it really has, so 330 and 670 come out as roughly
    // one third and two thirds.
    splitter->setSizes({masterSize, detailSize});
    auto *layout = new QHBoxLayout(page);
    layout->setSpacing(0);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(splitter);
    return page;
}

} // namespace

void DLXImportRuleSetting::buildForm()
{
    registerGridLayouts();
    setWindowIcon(QIcon(mainWindowResourcePath(QStringLiteral("logo.png"))));
    setWindowTitle(tr("ImprotRuleSetting"));
    m_modelTypeTabs = new QTabWidget(this);
    const TVQRecordList types = modelTypes();
    for (int i = 0; i < types.count(); ++i) {
        const TVQRecord type = types.record(i);
        const quint64 id = type.asUInt64(QStringLiteral("ImportModelTypeID"));
        // Appended in step with addTab, so a position in m_modelTypeIds is also a tab index.
        // currentModelTypeId and onTabChange depend on this; skipping or reordering a tab here
        // would make them pick the wrong page.
        m_modelTypeIds.append(id);
        m_modelTypeTabs->addTab(createModelTypePage(id), type.asString(QStringLiteral("Name")));
    }
    // Connected only after the tabs are added. QTabWidget makes the first added tab current and
    // emits currentChanged, which would otherwise open grids while the form is still being built
    // and before the handlers are registered.
    connect(m_modelTypeTabs, &QTabWidget::currentChanged, this, &DLXImportRuleSetting::onTabChange);
    // Created without a parent, like the button layout further down; the addLayout calls at the
    // end hand both to the dialog's main layout.
    m_tabLayout = new QHBoxLayout;
    m_tabLayout->setContentsMargins(0, 0, 0, 0);
    m_tabLayout->setSpacing(0);
    m_tabLayout->addWidget(m_modelTypeTabs);

    m_withRuleBox = new QCheckBox(tr("JustShowWithRule"), this);
    auto *ok = new QPushButton(tr("OK"), this);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    connect(ok, &QPushButton::clicked, this, &DLXImportRuleSetting::accept);
    connect(cancel, &QPushButton::clicked, this, &DLXImportRuleSetting::reject);
    connect(m_withRuleBox, &QCheckBox::stateChanged, this, &DLXImportRuleSetting::onStateChange);
    m_buttonLayout = new QHBoxLayout;
    m_buttonLayout->setSpacing(5);
    m_buttonLayout->setContentsMargins(10, 10, 10, 10);
    m_buttonLayout->addWidget(m_withRuleBox);
    // The stretch takes up the spare width, which keeps the tick box at the left and the two
    // buttons at the right.
    m_buttonLayout->addStretch();
    m_buttonLayout->addWidget(ok);
    m_buttonLayout->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 0, 5, 5);
    layout->setSpacing(0);
    layout->addLayout(m_tabLayout);
    layout->addLayout(m_buttonLayout);
}

QWidget *DLXImportRuleSetting::createModelTypePage(quint64 modelTypeId)
{
    // Worked out once, since the EDO master and the element master start with the same
    // specialties.
    const QString specialties = specialtyFilterOf(modelTypeId);
    // The lookup creates the model type's entry, and both page builders fill it through this
    // reference. Later lookups by the slots find the finished parts under the same id.
    ModelTypePage &parts = m_pages[modelTypeId];
    auto *page = new QWidget(this);
    auto *layout = new QHBoxLayout(page);
    layout->setSpacing(0);
    layout->setContentsMargins(5, 5, 5, 0);
    auto *tabs = new QTabWidget(page);
    tabs->addTab(createEdoPage(modelTypeId, specialties, parts), tr("EDOSetting"));
    tabs->addTab(createElementPage(specialties, parts), tr("ElementSetting"));
    // The quantity widget is built while the dialog's operation is open, and it needs its model
    // before initialize. It is not entered in m_pages, so setPageActive and the tick box leave it
    // alone.
    if (modelTypeId == 1) {
        auto *quantities = new DLXQuantitySettingWidget(this);
        quantities->setModel(m_model);
        quantities->initialize();
        tabs->addTab(quantities, tr("QuantitySetting"));
    }
    layout->addWidget(tabs);
    return page;
}

// Builds a master tree of three levels (specialty, element type, rule type) beside a flat grid of
// the conditions of the current rule type. The sources are only described here; initialize opens
// them once all tabs exist.
QWidget *DLXImportRuleSetting::createEdoPage(quint64 modelTypeId, const QString &specialties,
                                             ModelTypePage &parts)
{
    auto *page = new QWidget;
    // A reference to the array slot, so gridOf stores the new model directly in the page's entry.
    TVQGridDataSourceModel *&masterModel = parts.models[EdoMaster];
    TVQTableView *master = gridOf("EDOLeft.TVF", page, &masterModel);
    const TVQView specialtyView = createView(QStringLiteral("Specialty"), specialties);
    const TVQView elementTypeView =
        createView(QStringLiteral("ElementType"), QStringLiteral("ModelUsedFlag"));
    // Rule types belong to one model type, so the tree is limited to this tab's id. The two upper
    // levels are tables shared by all tabs.
    const TVQView ruleTypeView =
        createView(QStringLiteral("ImportEDORuleType"),
                   QStringLiteral("ImportModelTypeID = %1").arg(modelTypeId));
    TVQGridDataSource *masterSource = masterModel->gridDataSource();
    masterSource->setViewList({specialtyView, elementTypeView, ruleTypeView});
    TVQDataSourceNodeDef specialtyLevel;
    specialtyLevel.view = specialtyView;
    TVQDataSourceNodeDef elementTypeLevel;
    elementTypeLevel.view = elementTypeView;
    // Parent indexes count positions in the list given to setNodeDefs: 0 is the specialty level
    // and 1 the element type level. refilterMaster addresses the same two levels by these numbers,
    // so a change of order must be made there too.
    elementTypeLevel.parentIndex = 0;
    // Rule types hang under the element type with their ElementTypeID, which is no foreign key.
    TVQDataSourceNodeDef ruleTypeLevel;
    ruleTypeLevel.view = ruleTypeView;
    ruleTypeLevel.autoLink = false;
    ruleTypeLevel.parentIndex = 1;
    // With the automatic link off, these two names make the link: a rule type whose ElementTypeID
    // is 7 is placed under element type 7.
    ruleTypeLevel.detailKeyName = QStringLiteral("ElementTypeID");
    ruleTypeLevel.masterKeyName = QStringLiteral("ElementTypeID");
    masterSource->setNodeDefs({specialtyLevel, elementTypeLevel, ruleTypeLevel});
    auto *masterDelegate = new DLXImportRuleSetDelegate(this);
    masterDelegate->setModel(masterModel);
    master->setItemDelegate(masterDelegate);

    QToolBar *masterBar = ruleToolBar(page);
    // A plain action where the detail bar has an insert action, because onAddRuleType must first
    // take the element type from the current row, which may be on either of two levels.
    parts.newRuleType =
        masterBar->addAction(importToolbarIcon(QStringLiteral("Add.png")), tr("New"));
    connect(parts.newRuleType, &QAction::triggered, this, &DLXImportRuleSetting::onAddRuleType);
    parts.deleteRuleType = deleteAction(masterSource, masterBar);
    // The delete action works on the whole tree, so the slot has to refuse the specialties and
    // element types in it.
    connect(parts.deleteRuleType, &TVQDeleteAction::canDelete, this,
            &DLXImportRuleSetting::onCanDeleteEDORuleType);
    auto *up =
        new TVQMoveUpAction(importToolbarIcon(QStringLiteral("Up.png")), QString(), masterBar);
    auto *down =
        new TVQMoveDownAction(importToolbarIcon(QStringLiteral("Down.png")), QString(), masterBar);
    for (TVQMoveAction *move :
         {static_cast<TVQMoveAction *>(up), static_cast<TVQMoveAction *>(down)}) {
        // Up and Down act on the master tree; the conditions in the detail grid have no move
        // actions.
        move->setDataSource(masterSource);
        masterBar->addAction(move);
    }
    addTreeActions(masterBar, master);

    TVQGridDataSourceModel *&detailModel = parts.models[EdoDetail];
    TVQTableView *detail = gridOf("EDORight.TVF", page, &detailModel);
    TVQGridDataSource *detailSource = detailModel->gridDataSource();
    // Starts with a filter meant to match nothing. The grid stays empty until a rule type row
    // becomes current and onMasterEDORecordChanged sets the real filter.
    detailSource->setViewList(
        {createView(QStringLiteral("ImportEDORule"), QStringLiteral("ImportEDORuleTypeID = -1"))});
    auto *detailDelegate = new DLXAddEDORuleDelegate(this, m_model, modelTypeId);
    detailDelegate->setModel(detailModel);
    detail->setItemDelegate(detailDelegate);
    QToolBar *detailBar = ruleToolBar(page);
    parts.newEdoRule = newRuleAction(detailSource, detailBar);
    parts.deleteEdoRule = deleteAction(detailSource, detailBar);
    connect(parts.deleteEdoRule, &TVQDeleteAction::canDelete, this,
            &DLXImportRuleSetting::onCanDeleteEDORule);

    parts.views[EdoMaster] = master;
    parts.views[EdoDetail] = detail;
    // currentChanged is overloaded, so qOverload has to name the version with one index. The
    // connection is made last because the slot uses the detail model and the page's EDO actions
    // without testing them for null.
    connect(masterModel, qOverload<const QModelIndex &>(&TVQDataSourceModel::currentChanged), this,
            &DLXImportRuleSetting::onMasterEDORecordChanged);
    return splitPage(page, groupOf(tr("MachRule"), masterBar, master, page, 9),
                     groupOf(tr("Filter"), detailBar, detail, page, 5), 330, 670);
}

// Builds the simpler counterpart of the EDO page: a tree of specialties and element types that
// offers only expanding and collapsing, beside a grid of the element rules, where records are
// added and deleted.
QWidget *DLXImportRuleSetting::createElementPage(const QString &specialties, ModelTypePage &parts)
{
    auto *page = new QWidget(this);
    TVQGridDataSourceModel *&masterModel = parts.models[ElementMaster];
    TVQTableView *master = gridOf("ElementLeft.TVF", page, &masterModel);
    // The specialty view comes first and the element type view second, in the order refilterMaster
    // expects. No node definitions are set, as the level that needs a link by named keys, the rule
    // types, does not occur here.
    masterModel->gridDataSource()->setViewList(
        {createView(QStringLiteral("Specialty"), specialties),
         createView(QStringLiteral("ElementType"), QStringLiteral("ModelUsedFlag"))});
    QToolBar *masterBar = ruleToolBar(page);
    addTreeActions(masterBar, master);

    TVQGridDataSourceModel *&detailModel = parts.models[ElementDetail];
    TVQTableView *detail = gridOf("ElementRight.TVF", page, &detailModel);
    TVQGridDataSource *detailSource = detailModel->gridDataSource();
    // The starting filter tests the rule's own id, again to begin with an empty grid.
    // onMasterElementRecordChanged later replaces it with one on the element type and the model
    // type.
    detailSource->setViewList({createView(QStringLiteral("ImportElementRule"),
                                          QStringLiteral("ImportElementRuleID = -1"))});
    QToolBar *detailBar = ruleToolBar(page);
    parts.newElementRule = newRuleAction(detailSource, detailBar);
    parts.deleteElementRule = deleteAction(detailSource, detailBar);

    parts.views[ElementMaster] = master;
    parts.views[ElementDetail] = detail;
    // Comes after the detail model and both element rule actions are stored, since the slot
    // reaches for all of them as soon as the master's current row changes.
    connect(masterModel, qOverload<const QModelIndex &>(&TVQDataSourceModel::currentChanged), this,
            &DLXImportRuleSetting::onMasterElementRecordChanged);
    return splitPage(page, groupOf(tr("MachRule"), masterBar, master, page, 9),
                     groupOf(tr("Filter"), detailBar, detail, page, 9), 300, 600);
}
