/*
 * Runs the import rule dialog around one model operation: initialize opens it, accept ends it, and
 * reject, a failed initialize or the destructor cancels it, with m_operationOpen keeping it from
 * being closed twice. Each model type has a page of two master/detail grid pairs, where a change
 * of the master's current row refilters the detail grid and sets the actions. The dialog also
 * registers itself as a sink on the record tables, so new rules get the keys of the current master
 * row and property names are counted. setModel must come before initialize, since tables are
 * looked up through m_model.
 */
#include "DLXImportRuleSetting.h"

#include "DLXImportRuleFilters.h"
#include "DLXRowTable.h"
#include "TVQDataSource.h"
#include "TVQDataSourceModel.h"
#include "TVQDeleteAction.h"
#include "TVQEventList.h"
#include "TVQField.h"
#include "TVQFieldSchema.h"
#include "TVQGridDataSource.h"
#include "TVQGridDataSourceModel.h"
#include "TVQInsertAction.h"
#include "TVQRecordList.h"
#include "TVQTableSchema.h"
#include "TVQViewNode.h"

#include <QAction>
#include <QMouseEvent>
#include <QTabWidget>

namespace {

const QString kDatabase = QStringLiteral("DB");
const QString kModelTypeId = QStringLiteral("ImportModelTypeID");
const QString kElementTypeId = QStringLiteral("ElementTypeID");
const QString kRuleTypeId = QStringLiteral("ImportEDORuleTypeID");
const QString kSpecialtyId = QStringLiteral("SpecialtyID");
const QString kProperty = QStringLiteral("Property");
// Equals Qt::Checked, the state QCheckBox::stateChanged sends for a ticked box.
constexpr int kTicked = 2;

// The tables whose inserts the dialog completes, in registration order.
const char *const kInsertTables[] = {"Specialty", "ElementType", "ImportEDORuleType",
                                     "ImportEDORule", "ImportElementRule"};

// Gives a default TVQView when the source has no node at that level.
TVQView levelView(TVQGridDataSource *source, int level)
{
    const TVQViewNode *node = source->viewNodeAt(level);
    return node ? node->view() : TVQView();
}

// Closes the source, gives its first level the filter and opens it again.
void refilterDetail(TVQGridDataSource *source, const QString &filter)
{
    source->setActive(false);
    levelView(source, 0).setFilter(filter);
    source->setActive(true);
}

} // namespace

TVQGridDataSource *DLXImportRuleSetting::ModelTypePage::source(Grid grid) const
{
    // Null until createEdoPage or createElementPage has filled the slot. The record slots use the
    // result without a test, so they rely on a finished page.
    return models[grid] ? models[grid]->gridDataSource() : nullptr;
}

DLXImportRuleSetting::DLXImportRuleSetting(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
{
    // The form itself is built later, in initialize, because its tabs come from the model.
    resize(1000, 600);
}

DLXImportRuleSetting::~DLXImportRuleSetting()
{
    // The grids are closed and the sinks removed before the cancel, so undoing the edits meets
    // neither an open grid of m_pages nor this dialog's handlers.
    for (const ModelTypePage &page : qAsConst(m_pages))
        setPageActive(page, false);
    unregisterHandlers();
    // A dialog that goes without OK or Cancel undoes its edits.
    if (m_operationOpen)
        m_model.cancelOperation();
}

void DLXImportRuleSetting::setModel(const TVQModel &model)
{
    m_model = model;
}

const DLXImportRuleSetting::ModelTypePage &DLXImportRuleSetting::page(quint64 modelTypeId) const
{
    // The id must be one of modelTypeIds(), because the iterator is dereferenced without a test
    // for the end.
    return *m_pages.constFind(modelTypeId);
}

TVQTable DLXImportRuleSetting::table(const QString &name) const
{
    return m_model.findTable(name, kDatabase);
}

TVQView DLXImportRuleSetting::createView(const QString &tableName, const QString &filter) const
{
    return table(tableName).createView(filter);
}

TVQRecordList DLXImportRuleSetting::modelTypes() const
{
    return table(QStringLiteral("ImportModelType")).selectRecords(QString());
}

// Maps the tab index to an id through m_modelTypeIds, which is in tab order. The result is 0
// before the tabs exist or when none is selected; callers look it up in m_pages and stop when
// there is no such page.
quint64 DLXImportRuleSetting::currentModelTypeId() const
{
    const int index = m_modelTypeTabs ? m_modelTypeTabs->currentIndex() : -1;
    return index >= 0 && index < m_modelTypeIds.size() ? m_modelTypeIds[index] : 0;
}

// Reads the list from the model type's record at each call and turns it into a filter with one
// comparison per id, so "6,7,8" gives three parts joined with "or". A model type without a record
// is treated like one with an empty list.
QString DLXImportRuleSetting::specialtyFilterOf(quint64 modelTypeId) const
{
    const TVQRecord type =
        table(QStringLiteral("ImportModelType"))
            .selectRecords(QStringLiteral("ImportModelTypeID = %1").arg(modelTypeId))
            .record(0);
    return specialtyFilter(type.isEmpty() ? QString()
                                          : type.asString(QStringLiteral("SpecialtyIDList")));
}

void DLXImportRuleSetting::initialize()
{
    m_model.beginOperation();
    m_operationOpen = true;
    try {
        // Opening the grids comes last: views, delegates and connections are then in place, so a
        // change of the current row caused by opening can already reach the slots.
        buildForm();
        registerHandlers();
        for (quint64 id : qAsConst(m_modelTypeIds))
            setPageActive(m_pages[id], true);
    } catch (...) {
        // Cleared before the cancel, so the destructor does not cancel a second time, even when
        // the cancel itself throws.
        m_operationOpen = false;
        m_model.cancelOperation();
        throw;
    }
}

void DLXImportRuleSetting::accept()
{
    if (m_operationOpen) {
        // With the flag cleared, the destructor will not cancel what has just been kept.
        m_operationOpen = false;
        m_model.endOperation();
    }
    QDialog::accept();
}

// Qt also calls this for Escape and for the close button of the title bar, so both undo the edits
// as Cancel does. Once the flag is down, a further call only closes the dialog.
void DLXImportRuleSetting::reject()
{
    if (m_operationOpen) {
        m_operationOpen = false;
        m_model.cancelOperation();
    }
    QDialog::reject();
}

void DLXImportRuleSetting::registerHandlers()
{
    // The sink gets the inserts of five tables, but afterInsertRecord changes only ImportEDORule
    // and ImportElementRule records; for the others it just opens and closes an update.
    for (const char *name : kInsertTables)
        table(QLatin1String(name))
            .tableSchema()
            .recordEvents()
            .afterInsertRecord()
            .add(TVQAfterInsertRecordImpl::sink(), QLatin1String(""), true);
    // Field updates are watched on this table alone, because only the Property of EDO rules is
    // counted.
    table(QStringLiteral("ImportEDORule"))
        .tableSchema()
        .fieldEvents()
        .afterUpdateField()
        .add(TVQAfterUpdateFieldImpl::sink(), QLatin1String(""), true);
}

void DLXImportRuleSetting::unregisterHandlers()
{
    // Without a model there was no table to register on.
    if (m_model.isEmpty())
        return;
    for (const char *name : kInsertTables) {
        const TVQTable registered = table(QLatin1String(name));
        if (registered.isEmpty())
            continue;
        const TVQAfterInsertRecordEvents events =
            registered.tableSchema().recordEvents().afterInsertRecord();
        // The test lets this run after an initialize that failed before or during
        // registerHandlers, when some or all of the sinks are absent.
        if (events.contains(TVQAfterInsertRecordImpl::sink()))
            events.remove(TVQAfterInsertRecordImpl::sink());
    }
    const TVQTable rules = table(QStringLiteral("ImportEDORule"));
    if (rules.isEmpty())
        return;
    const TVQAfterUpdateFieldEvents events = rules.tableSchema().fieldEvents().afterUpdateField();
    if (events.contains(TVQAfterUpdateFieldImpl::sink()))
        events.remove(TVQAfterUpdateFieldImpl::sink());
}

void DLXImportRuleSetting::setPageActive(const ModelTypePage &page, bool active) const
{
    for (TVQGridDataSourceModel *model : page.models) {
        // Slots that a failed build left null are passed over.
        if (model && model->gridDataSource())
            model->gridDataSource()->setActive(active);
    }
}

// Leaves only the chosen tab's grids open. With three tabs and index 1, pages 0 and 2 end closed,
// while page 1 is closed and opened afresh; index -1 matches no tab and leaves them all closed.
void DLXImportRuleSetting::onTabChange(int index)
{
    for (int i = 0; i < m_modelTypeIds.size(); ++i) {
        const ModelTypePage &page = m_pages[m_modelTypeIds[i]];
        setPageActive(page, false);
        if (i == index)
            setPageActive(page, true);
    }
}

// Decides by the table of the current master row what the EDO detail grid shows and which actions
// are on. The index is not used: the row is read from the page of the current tab.
void DLXImportRuleSetting::onMasterEDORecordChanged(const QModelIndex &)
{
    const auto found = m_pages.constFind(currentModelTypeId());
    if (found == m_pages.constEnd())
        return;
    const ModelTypePage &page = *found;
    const TVQRecord record = page.source(EdoMaster)->currentRecord();
    // With no current row the detail filter stays as it was; updateActionStates switches the
    // actions off at the next paint.
    if (record.isEmpty())
        return;
    // The starting filter, kept for rows that are not rule types; -1 serves as an id that no rule
    // has, so the detail grid stays empty.
    QString filter = QStringLiteral("ImportEDORuleTypeID = -1");
    bool newRuleType = false;
    bool newRule = false;
    // A specialty row allows neither kind of new record, an element type with a non-zero id allows
    // a new rule type, and a rule type row allows both. Rule type 12 gives the filter
    // "ImportEDORuleTypeID = 12".
    if (isRecordOf(record, "ElementType")) {
        newRuleType = record.asInteger(kElementTypeId) != 0;
    } else if (isRecordOf(record, "ImportEDORuleType")) {
        filter = QStringLiteral("ImportEDORuleTypeID = %1").arg(record.asUInt64(kRuleTypeId));
        newRuleType = true;
        newRule = true;
    }
    refilterDetail(page.source(EdoDetail), filter);
    page.newRuleType->setEnabled(newRuleType);
    if (isRecordOf(record, "Specialty"))
        page.deleteRuleType->setEnabled(false);
    page.newEdoRule->setEnabled(newRule);
    page.deleteEdoRule->setEnabled(false);
}

void DLXImportRuleSetting::onMasterElementRecordChanged(const QModelIndex &index)
{
    const quint64 typeId = currentModelTypeId();
    const auto found = m_pages.constFind(typeId);
    if (found == m_pages.constEnd())
        return;
    const ModelTypePage &page = *found;
    // Takes the row from the index passed in, not from the source's current record; an index
    // without a node changes nothing.
    const TVQCustomRowNode *node = page.models[ElementMaster]->rowNode(index);
    if (!node)
        return;
    const TVQRecord record = node->record();
    const bool elementType = isRecordOf(record, "ElementType");
    // Both keys are needed because an element type can have rules under several model types.
    // Element type 5 on the tab of model type 2 gives "(ElementTypeID = 5) and (ImportModelTypeID
    // = 2)"; a specialty row gets the filter that matches nothing.
    refilterDetail(page.source(ElementDetail),
                   elementType ? QStringLiteral("(ElementTypeID = %1) and (ImportModelTypeID = %2)")
                                     .arg(record.asInteger(kElementTypeId))
                                     .arg(typeId)
                               : QStringLiteral("ElementTypeID = -1"));
    page.newElementRule->setEnabled(elementType);
    page.deleteElementRule->setEnabled(false);
}

void DLXImportRuleSetting::onAddRuleType()
{
    const quint64 typeId = currentModelTypeId();
    const auto found = m_pages.constFind(typeId);
    if (found == m_pages.constEnd())
        return;
    TVQGridDataSource *master = found->source(EdoMaster);
    const TVQRecord current = master->currentRecord();
    // Both tables carry ElementTypeID, so New on an element type adds a rule type below it, and
    // New on a rule type adds one beside it. A specialty has no such key and is refused.
    if (!isRecordOf(current, "ElementType") && !isRecordOf(current, "ImportEDORuleType"))
        return;
    const TVQTable ruleTypes = table(QStringLiteral("ImportEDORuleType"));
    const TVQRecord ruleType = ruleTypes.newRecord();
    // The keys are set before the append, so the record already fits the view's model type filter
    // and its link to the element type when it enters the table.
    ruleType.setAsInteger(kElementTypeId, current.asInteger(kElementTypeId));
    ruleType.setAsUInt64(kModelTypeId, typeId);
    ruleTypes.appendRecord(ruleType);
    master->setCurrentRecord(ruleType);
}

void DLXImportRuleSetting::onStateChange(int state)
{
    if (state == kTicked)
        onShowWithRule();
    else
        onShowAll();
}

void DLXImportRuleSetting::refilterMaster(TVQGridDataSource *master, const QString &specialties,
                                          const QString &elementTypes) const
{
    // Both levels change while the source is closed, so the tree is loaded once with the two
    // filters together.
    master->setActive(false);
    levelView(master, 1).setFilter(elementTypes);
    levelView(master, 0).setFilter(specialties);
    master->setActive(true);
}

void DLXImportRuleSetting::onShowAll()
{
    // The tick box is shared by all tabs, so the masters of every page are refiltered, not just
    // those of the current one.
    for (quint64 id : qAsConst(m_modelTypeIds)) {
        const QString specialties = specialtyFilterOf(id);
        refilterMaster(m_pages[id].source(EdoMaster), specialties, QString());
        refilterMaster(m_pages[id].source(ElementMaster), specialties, QString());
    }
}

void DLXImportRuleSetting::onShowWithRule()
{
    // The element types that have rules of the table for the model type, and their specialties;
    // -2 matches nothing.
    const auto filtersOf = [this](const char *rules, quint64 typeId) {
        QVector<qint64> elementTypes;
        const TVQRecordList list =
            table(QLatin1String(rules))
                .selectRecords(QStringLiteral("(ImportModelTypeID = %1)").arg(typeId));
        // Keeps each id once, in order of first appearance: rules for element types 4, 9 and 4
        // give the list 4, 9 and the filter "(ElementTypeID = 4)or(ElementTypeID = 9)".
        for (int i = 0; i < list.count(); ++i) {
            const qint64 id = list.record(i).asInteger(kElementTypeId);
            if (!elementTypes.contains(id))
                elementTypes.append(id);
        }
        // Without rules this filter compares with -2, the query below then finds no element types,
        // and the specialty filter falls back to -2 as well, so the whole tree is empty.
        const QString elementFilter = orFilter(kElementTypeId, elementTypes, -2);
        QVector<qint64> specialties;
        const TVQRecordList types =
            table(QStringLiteral("ElementType")).selectRecords(elementFilter);
        for (int i = 0; i < types.count(); ++i) {
            const auto id = qint64(types.record(i).asUInt64(kSpecialtyId));
            if (!specialties.contains(id))
                specialties.append(id);
        }
        return qMakePair(orFilter(kSpecialtyId, specialties, -2), elementFilter);
    };
    // The EDO master goes by rule types and the element master by element rules, so the two trees
    // of one tab can show different element types.
    for (quint64 id : qAsConst(m_modelTypeIds)) {
        const auto edo = filtersOf("ImportEDORuleType", id);
        refilterMaster(m_pages[id].source(EdoMaster), edo.first, edo.second);
        const auto element = filtersOf("ImportElementRule", id);
        refilterMaster(m_pages[id].source(ElementMaster), element.first, element.second);
    }
}

void DLXImportRuleSetting::onCanDeleteEDORuleType(TVQRecord record, bool &allowed)
{
    // The master tree mixes three tables; specialties and element types must not be deleted from
    // it.
    allowed = isRecordOf(record, "ImportEDORuleType");
}

void DLXImportRuleSetting::onCanDeleteEDORule(TVQRecord record, bool &allowed)
{
    allowed = isRecordOf(record, "ImportEDORule");
}

// Adds one to the Frequency of the name under the current model type, or appends a row with
// Frequency 1 for a new name. A name entered three times thus ends at 3.
void DLXImportRuleSetting::countProperty(const QString &property)
{
    const quint64 typeId = currentModelTypeId();
    const TVQTable names = table(QStringLiteral("ModelTypeProp"));
    const TVQRecordList list =
        names.selectRecords(QStringLiteral("ImportModelTypeID = %1").arg(typeId));
    bool counted = false;
    for (int i = 0; i < list.count(); ++i) {
        const TVQRecord name = list.record(i);
        // The name is compared here and kept out of the filter text, so a quote in it cannot break
        // the filter. The comparison is case-sensitive.
        if (name.asString(QStringLiteral("Name")) == property) {
            name.setAsInteger(QStringLiteral("Frequency"),
                              name.asInteger(QStringLiteral("Frequency")) + 1);
            counted = true;
        }
    }
    if (counted)
        return;
    const TVQRecord name = names.newRecord();
    name.setAsInteger(QStringLiteral("Frequency"), 1);
    name.setAsString(QStringLiteral("Name"), property);
    name.setAsUInt64(kModelTypeId, typeId);
    names.appendRecord(name);
}

void DLXImportRuleSetting::afterInsertRecord(TVQRecord &record)
{
    const auto found = m_pages.constFind(currentModelTypeId());
    // The update has to be closed on both ways out, hence the endUpdate in the catch block before
    // the exception passes on.
    m_model.beginUpdate();
    try {
        if (found != m_pages.constEnd() && isRecordOf(record, "ImportElementRule")) {
            const TVQRecord elementType = found->source(ElementMaster)->currentRecord();
            // When the master's current row is not an element type, the record keeps its
            // ElementTypeID, but the model type is still set.
            if (isRecordOf(elementType, "ElementType"))
                record.setAsInteger(kElementTypeId, elementType.asInteger(kElementTypeId));
            record.setAsUInt64(kModelTypeId, currentModelTypeId());
        } else if (found != m_pages.constEnd() && isRecordOf(record, "ImportEDORule")) {
            const TVQRecord ruleType = found->source(EdoMaster)->currentRecord();
            if (isRecordOf(ruleType, "ImportEDORuleType"))
                record.setAsUInt64(kRuleTypeId, ruleType.asUInt64(kRuleTypeId));
            countProperty(record.asString(kProperty));
        }
    } catch (...) {
        m_model.endUpdate();
        throw;
    }
    m_model.endUpdate();
}

// An edit counts the new name and leaves the count of the old one as it is. Changes to other
// fields, such as the ImportEDORuleTypeID that afterInsertRecord writes, are not counted.
void DLXImportRuleSetting::afterUpdateField(TVQField &field, bool)
{
    m_model.beginUpdate();
    try {
        const TVQRecord record = field.record();
        if (field.fieldName() == kProperty && isRecordOf(record, "ImportEDORule"))
            countProperty(record.asString(kProperty));
    } catch (...) {
        m_model.endUpdate();
        throw;
    }
    m_model.endUpdate();
}

// Only switches actions off, for grids without a current row; switching on is left to the record
// slots and the actions themselves.
void DLXImportRuleSetting::updateActionStates()
{
    const auto found = m_pages.constFind(currentModelTypeId());
    if (found == m_pages.constEnd())
        return;
    const ModelTypePage &page = *found;
    const auto noCurrent = [&page](Grid grid) {
        return page.source(grid)->currentRecord().isEmpty();
    };
    if (noCurrent(EdoMaster)) {
        // The casts give the list a single element type, without which the loop could not deduce
        // it.
        for (QAction *action : {page.newRuleType, static_cast<QAction *>(page.newEdoRule),
                                static_cast<QAction *>(page.deleteEdoRule),
                                static_cast<QAction *>(page.deleteRuleType)})
            action->setEnabled(false);
    }
    if (noCurrent(ElementMaster)) {
        page.newElementRule->setEnabled(false);
        page.deleteElementRule->setEnabled(false);
    }
    if (noCurrent(EdoDetail))
        page.deleteEdoRule->setEnabled(false);
    if (noCurrent(ElementDetail))
        page.deleteElementRule->setEnabled(false);
}

void DLXImportRuleSetting::paintEvent(QPaintEvent *event)
{
    // Painting serves as the refresh point, so a grid that has lost its current row is noticed
    // without a signal. Disabling an action that is already disabled does nothing in Qt, so this
    // does not cause endless repaints.
    updateActionStates();
    QDialog::paintEvent(event);
}

void DLXImportRuleSetting::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = true;
    // The distance from the window's corner to the cursor, which mouseMoveEvent subtracts again.
    // With the dialog at (400, 250) and a press at (500, 300) it is (100, 50); moving the cursor
    // to (520, 310) puts the dialog at (420, 260).
    m_dragOffset = event->globalPos() - pos();
    QDialog::mousePressEvent(event);
}

void DLXImportRuleSetting::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPos() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

void DLXImportRuleSetting::mouseReleaseEvent(QMouseEvent *event)
{
    // The release of any button ends the drag, not just that of the left one.
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}
