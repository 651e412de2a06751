/*
 * Shows specialties and element types in a left grid and, in a right grid, the quantity rules of
 * the element type clicked on the left, with actions to add and delete rules. setModel() has to
 * come before initialize(), which builds the form, binds both grids to tables of that model and
 * connects the signals last. From then on m_elementTypeId is the shared state: a click on the left
 * sets it, the right grid's filter is built from it, and a new rule is stamped with it. Additions
 * and deletions go directly to the ImportQuantityRule table, with no separate apply step in this
 * widget.
 */
#include "DLXQuantitySettingWidget.h"

#include "DLXAppPaths.h"
#include "DLXImportPictures.h"
#include "DLXImportRuleFilters.h"
#include "TVQGridDataSource.h"
#include "TVQGridDataSourceModel.h"
#include "TVQRecord.h"
#include "TVQTableView.h"
#include "TVQViewNode.h"
#include "XKQGridLayouts.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kElementTypeId = QStringLiteral("ElementTypeID");
// Used both to find the model type whose specialties are listed and to stamp new rules, so the two
// uses stay in step.
constexpr quint64 kQuantityModelType = 1;

// Builds the row condition of the right grid; for element type 12 it gives "ElementTypeID = 12".
QString ruleFilter(int elementTypeId)
{
    return QStringLiteral("ElementTypeID = %1").arg(elementTypeId);
}

} // namespace

DLXQuantitySettingWidget::DLXQuantitySettingWidget(QWidget *parent)
    : QWidget(parent)
{}

// The null checks cover a widget that is destroyed without initialize() having created its models.
DLXQuantitySettingWidget::~DLXQuantitySettingWidget()
{
    // The models go after the views, as the widget's last children; the sources close first.
    if (m_leftModel)
        elementTypeSource()->setActive(false);
    if (m_rightModel)
        ruleSource()->setActive(false);
}

// Only stores the model. Views that initialize() has already created are not rebuilt, so a later
// call leaves the grids on the tables they were bound to.
void DLXQuantitySettingWidget::setModel(const TVQModel &model)
{
    m_model = model;
}

TVQTable DLXQuantitySettingWidget::table(const QString &name) const
{
    return m_model.findTable(name, QStringLiteral("DB"));
}

TVQView DLXQuantitySettingWidget::createView(const QString &tableName, const QString &filter) const
{
    return table(tableName).createView(filter);
}

// Null until initialize() has created the left model; the callers in this class use the result
// unchecked, so they depend on that order.
TVQGridDataSource *DLXQuantitySettingWidget::elementTypeSource() const
{
    return m_leftModel ? m_leftModel->gridDataSource() : nullptr;
}

TVQGridDataSource *DLXQuantitySettingWidget::ruleSource() const
{
    return m_rightModel ? m_rightModel->gridDataSource() : nullptr;
}

// Meant to run once per widget: the layout installs itself on the widget, which can hold only one.
void DLXQuantitySettingWidget::buildForm()
{
    m_horizontalLayout = new QHBoxLayout(this);
    m_horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_groupBox2 = new QGroupBox(tr("ElementType"), m_splitter);
    m_groupBox2->setObjectName(QStringLiteral("groupBox_2"));
    m_verticalLayout2 = new QVBoxLayout(m_groupBox2);
    m_verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_tableView = new TVQTableView(m_groupBox2);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_verticalLayout2->addWidget(m_tableView);
    m_groupBox = new QGroupBox(tr("Setting"), m_splitter);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    m_verticalLayout = new QVBoxLayout(m_groupBox);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_toolBar = new QToolBar(m_groupBox);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setMovable(false);
    m_add = new QAction(importToolbarIcon(QStringLiteral("Add.png")), tr("Add"), m_toolBar);
    m_delete =
        new QAction(importToolbarIcon(QStringLiteral("Delete.png")), tr("Delete"), m_toolBar);
    m_toolBar->addAction(m_add);
    m_toolBar->addAction(m_delete);
    m_verticalLayout->addWidget(m_toolBar);
    m_tableView2 = new TVQTableView(m_groupBox);
    m_tableView2->setObjectName(QStringLiteral("tableView_2"));
    m_verticalLayout->addWidget(m_tableView2);
    m_splitter->addWidget(m_groupBox2);
    m_splitter->addWidget(m_groupBox);
    m_horizontalLayout->addWidget(m_splitter);
}

void DLXQuantitySettingWidget::initialize()
{
    registerGridLayouts();
    buildForm();
    m_leftModel = new TVQGridDataSourceModel(this);
    elementTypeSource()->loadGridSetting(
        configResourceFilePath(QStringLiteral("modelFile"), QStringLiteral("ElementLeft.TVF")));
    m_tableView->setModel(m_leftModel);
    // The model type record names the specialties that the left grid may show. If the record is
    // not found, an empty list is passed to the filter function instead of reading a field from an
    // empty record.
    const TVQRecord type =
        table(QStringLiteral("ImportModelType"))
            .locate(QStringLiteral("ImportModelTypeID"), QVariant::fromValue(kQuantityModelType));
    const QString specialties = quantitySpecialtyFilter(
        type.isEmpty() ? QString() : type.asString(QStringLiteral("SpecialtyIDList")));
    // Two tables feed this grid, so its current record can be a specialty as well as an element
    // type; slotElementTypeSelected() tells them apart by table name.
    elementTypeSource()->setViewList({createView(QStringLiteral("Specialty"), specialties),
                                      createView(QStringLiteral("ElementType"), QString())});
    elementTypeSource()->setActive(true);

    m_rightModel = new TVQGridDataSourceModel(this);
    ruleSource()->loadGridSetting(configResourceFilePath(QStringLiteral("modelFile"),
                                                         QStringLiteral("ImportQuantityRule.TVF")));
    m_tableView2->setModel(m_rightModel);
    ruleSource()->setViewList(
        {createView(QStringLiteral("ImportQuantityRule"), ruleFilter(m_elementTypeId))});
    ruleSource()->setActive(true);

    connect(m_tableView, &TVQTableView::clicked, this,
            &DLXQuantitySettingWidget::slotElementTypeSelected);
    connect(m_add, &QAction::triggered, this, &DLXQuantitySettingWidget::slotAdd);
    connect(m_delete, &QAction::triggered, this, &DLXQuantitySettingWidget::slotDelete);
}

// A specialty row or an empty current record sets the id to 0, which makes slotAdd() do nothing
// until an element type is clicked.
void DLXQuantitySettingWidget::slotElementTypeSelected(const QModelIndex &)
{
    const TVQRecord current = elementTypeSource()->currentRecord();
    m_elementTypeId = !current.isEmpty() && current.table().name() == QLatin1String("ElementType")
                          ? current.asInteger(kElementTypeId)
                          : 0;
    // The source is closed while its filter changes and then reopened, so that the grid loads its
    // rows under the new condition. Node 0 is the rule view, the only one given to this source.
    ruleSource()->setActive(false);
    ruleSource()->viewNodeAt(0)->view().setFilter(ruleFilter(m_elementTypeId));
    ruleSource()->setActive(true);
}

void DLXQuantitySettingWidget::slotAdd()
{
    if (m_elementTypeId == 0)
        return;
    const TVQTable rules = table(QStringLiteral("ImportQuantityRule"));
    // Both keys are set before the record is appended, so the table receives it complete and its
    // ElementTypeID matches the filter of the right grid.
    const TVQRecord rule = rules.newRecord();
    rule.setAsUInt64(QStringLiteral("ImportModelTypeID"), kQuantityModelType);
    rule.setAsInteger(kElementTypeId, m_elementTypeId);
    rules.appendRecord(rule);
}

void DLXQuantitySettingWidget::slotDelete()
{
    // The selection is read once, before the first deletion, so the loop runs over this list and
    // does not query the view again while rows disappear.
    m_deleted = m_tableView2->selectedRecords();
    if (m_deleted.isEmpty())
        return;
    const TVQTable rules = table(QStringLiteral("ImportQuantityRule"));
    for (int i = 0; i < m_deleted.count(); ++i)
        rules.deleteRecord(m_deleted.record(i));
}
