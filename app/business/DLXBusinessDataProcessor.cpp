/*
 * Changes project tables in two ways: it removes a model file revision with the rows that depend
 * on it, and it recomputes the rebar quantities that summary items hold per EDO. Removal selects
 * the revision's rows, keeps their ids, deletes what refers to them before the rows themselves,
 * and then trims the element types listed on the affected floors, all within one edit bracket. The
 * rebar rebuild collects bar details through the data proxy and passes them to the summing method,
 * which filters them by each item's scopes. Status, progress and a failed removal are reported
 * through the observer.
 */
#include "DLXBusinessDataProcessor.h"

#include "DLXEdoBarDetail.h"
#include "DLXProgressTicker.h"
#include "DLXProject.h"
#include "DLXProjectTables.h"
#include "IDLXBizObserver.h"
#include "IDLXDataProxy.h"
#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"
#include "XKQException.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The value is written as plain decimal digits, so ChunkID and 9002 give "ChunkID = 9002", ready
// for the engine's filter.
QString equals(const char *field, quint64 value)
{
    return QStringLiteral("%1 = %2").arg(QLatin1String(field)).arg(value);
}

// The keys of records, sorted for look-ups by binary search (a million of them in one block,
// not a node each).
class SortedIds
{
public:
    SortedIds() = default;
    // The unique ids of the rows: the tables removed by chunk key their rows by them.
    explicit SortedIds(const TVQRecordList &rows)
    {
        const int count = rows.isEmpty() ? 0 : rows.count();
        m_ids.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            m_ids.push_back(rows.record(i).uniqueId());
        // The binary search in contains needs ascending order. Nothing is added after
        // construction, so sorting once is enough.
        std::sort(m_ids.begin(), m_ids.end());
    }
    bool isEmpty() const { return m_ids.empty(); }
    bool contains(quint64 id) const { return std::binary_search(m_ids.begin(), m_ids.end(), id); }

private:
    std::vector<quint64> m_ids;
};

// The table's records whose field holds one of the ids, in table order.
QList<TVQRecord> referringRecords(const TVQTable &table, const char *field, const SortedIds &ids,
                                  DLXProgressTicker &progress)
{
    // Matches are collected and left in the table, because deleting inside the loop would shift
    // the records behind the current index. With no ids to look for, the pass over the table is
    // saved altogether.
    QList<TVQRecord> found;
    if (table.isEmpty() || ids.isEmpty())
        return found;
    const QString name = QLatin1String(field);
    for (int i = 0; i < table.recordCount(); ++i) {
        const TVQRecord record = table.record(i);
        if (ids.contains(record.asUInt64(name)))
            found.append(record);
        progress.advance(1);
    }
    return found;
}

// Deletes the records (a list or a selection), the ticker advancing with each batch.
template<class Records>
void deleteRecords(const TVQTable &table, const Records &records, DLXProgressTicker &progress)
{
    deleteTableRecords(table, records, progress.counter());
}

// Deletes the table's records whose field holds one of the ids.
void deleteReferring(const TVQTable &table, const char *field, const SortedIds &ids,
                     DLXProgressTicker &progress)
{
    deleteRecords(table, referringRecords(table, field, ids, progress), progress);
}

// The records of the chunk, selected by the engine a slice of the table at a time.
TVQRecordList recordsOfChunk(const TVQTable &table, quint64 chunkId, DLXProgressTicker &progress)
{
    return selectInSlices(table, equals("ChunkID", chunkId), progress.counter());
}

int countOf(const TVQTable &table)
{
    // The record count is not asked of a table for which isEmpty holds, so such tables can stand
    // in the progress sum as 0.
    return table.isEmpty() ? 0 : table.recordCount();
}

// Rolls the project's edit bracket back unless it was committed.
class EditGuard
{
public:
    // Opening the bracket in the constructor ties it to a scope: leaving that scope by an
    // exception or an early return undoes the changes.
    explicit EditGuard(DLXProject *project)
        : m_project(project)
    {
        m_project->beginEdit();
    }
    ~EditGuard()
    {
        if (!m_committed)
            m_project->rollbackEdit();
    }
    void commit()
    {
        // The flag is set only after commitEdit has returned. If the commit throws, the destructor
        // still rolls back.
        m_project->commitEdit();
        m_committed = true;
    }

private:
    DLXProject *m_project;
    bool m_committed = false;
};

// Reads a comma-separated scope. With dropInvalid, "12,x,16" gives 12 and 16, and an empty text
// gives an empty list, which passes takes as no limit. Without it, an unreadable part stays in the
// list as 0, so "12,x" gives 12 and 0.
template<class T>
QList<T> scopeValues(const QString &text, T (*convert)(const QString &, bool *), bool dropInvalid)
{
    QList<T> values;
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const T value = convert(part, &ok);
        if (ok || !dropInvalid)
            values.append(ok ? value : T());
    }
    return values;
}

// These small functions exist because scopeValues takes a plain function pointer, which the
// QString members with their base argument do not fit.
quint64 toUInt64(const QString &text, bool *ok)
{
    return text.toULongLong(ok, 10);
}
qint32 toInt32(const QString &text, bool *ok)
{
    return text.toInt(ok, 10);
}
double toDouble(const QString &text, bool *ok)
{
    return text.toDouble(ok);
}

// An empty scope lets every value through. Otherwise the value must equal an entry exactly, for
// diameters too: 12 matches 12.0 but not 12.01.
template<class T>
bool passes(const QList<T> &scope, const T &value)
{
    return scope.isEmpty() || scope.contains(value);
}

} // namespace

// The project is used at once and must not be null. m_database is initialised from m_model, so the
// class has to keep m_model declared before it; a model without databases leaves a default
// TVQDatabase.
DLXBusinessDataProcessor::DLXBusinessDataProcessor(DLXProject *project, IDLXBizObserver *observer)
    : m_project(project)
    , m_observer(observer)
    , m_model(project->model())
    , m_database(m_model.isEmpty() || m_model.databaseCount() == 0 ? TVQDatabase()
                                                                   : m_model.database(0))
{}

void DLXBusinessDataProcessor::removeRevision(quint64 revisionId)
{
    // Rows of other tables that name one of the revision's elements or EDOs go with them.
    struct Referring
    {
        const char *table;
        const char *field;
        bool namesElement; // else an EDO
    };
    // Each entry is used twice, for the progress total and for the deletion, so a further table
    // that names elements or EDOs needs only a new entry here.
    static constexpr Referring kReferring[] = {
        {"ElementBQ", "ElementID", true},
        {"FloorElement", "ElementID", true},
        {"ElementProp", "ElementID", true},
        {"ViewPointModelFileElement", "ElementID", true},
        {"AccessoryModelFileElement", "ElementID", true},
        {"BarSummaryItemEDO", "EDOID", false},
        {"SegmentEDO", "EDOID", false},
        {"ScheduleEDO", "EDOID", false},
        {"EDOAccessoryFilter", "EDOID", false},
    };
    // Only the floor and specialty links are selected by this field. EDOs, elements and filter
    // conditions are found by ChunkID, which holds the same revision id.
    const QString byRevision = equals("ModelFileRevisionID", revisionId);
    try {
        // The guard lives inside the try block, so on an XKQException the rollback has run before
        // the handler reports the failure.
        EditGuard edit(m_project);
        const TVQTable edos = m_project->table(QStringLiteral("EDO"));
        const TVQTable elements = m_project->table(QStringLiteral("Element"));
        const TVQTable conditions = m_project->table(QStringLiteral("EDOPropFilterCondition"));
        const TVQTable slicedEdos = m_project->table(QStringLiteral("SlicedEDO"));
        const TVQTable slicedBodies = m_project->table(QStringLiteral("SlicedBody"));
        const TVQTable conditionLinks =
            m_project->table(QStringLiteral("EDOPropFilterConditionBQ"));
        const TVQTable floorTypes = m_project->table(QStringLiteral("FloorElementType"));
        int referringRows = 0;
        for (const Referring &referring : kReferring)
            referringRows += countOf(m_project->table(QLatin1String(referring.table)));
        // Each pass reads its table once; deleted records count once more.
        m_observer->statusText(
            QCoreApplication::translate("DLXBusinessDataProcessor", "Removing the revision..."));
        // The total is an upper bound. Counting a tick per row, 100 EDOs of which 40 belong to the
        // revision take 100 for selecting, 40 for deleting and 60 for the later floor pass, 200 of
        // the 300 reserved.
        DLXProgressTicker progress(
            m_observer, 3 * countOf(edos) + 2 * (countOf(elements) + countOf(conditions)) +
                            3 * countOf(slicedEdos) +
                            2 * (countOf(slicedBodies) + countOf(conditionLinks) + referringRows) +
                            countOf(floorTypes));
        const TVQRecordList edoRows = recordsOfChunk(edos, revisionId, progress);
        const TVQRecordList elementRows = recordsOfChunk(elements, revisionId, progress);
        const TVQRecordList conditionRows = recordsOfChunk(conditions, revisionId, progress);
        // The ids are copied out while the rows still exist, since the deletions below look up
        // references by them after some tables have already changed.
        const SortedIds edoIds(edoRows);
        const SortedIds elementIds(elementRows);
        const SortedIds conditionIds(conditionRows);

        // What refers to the revision's records goes with them, in the same bracket, first.
        const TVQRecordList slicedRows = tvq::getEngine().createRecordList();
        // Sliced bodies name the sliced EDO and not the EDO itself, so the slices are gathered
        // first. The list then serves twice: its ids find the bodies, and afterwards its own rows
        // are deleted.
        for (const TVQRecord &sliced : referringRecords(slicedEdos, "EDOID", edoIds, progress))
            slicedRows.add(sliced);
        deleteReferring(slicedBodies, "SlicedEDOID", SortedIds(slicedRows), progress);
        deleteRecords(slicedEdos, slicedRows, progress);
        for (const Referring &referring : kReferring)
            deleteReferring(m_project->table(QLatin1String(referring.table)), referring.field,
                            referring.namesElement ? elementIds : edoIds, progress);
        deleteReferring(conditionLinks, "EDOPropFilterConditionID", conditionIds, progress);
        deleteRecords(edos, edoRows, progress);
        deleteRecords(elements, elementRows, progress);
        deleteRecords(conditions, conditionRows, progress);

        QSet<quint64> floors;
        const TVQTable modelFileFloors = m_project->table(QStringLiteral("ModelFileFloor"));
        // The floors are noted before their link rows go, as the clean-up of element types below
        // has no other source for them. The loop runs over a selected list, so deleting from the
        // table does not disturb it.
        for (const TVQRecord &record : selectFromTable(modelFileFloors, byRevision)) {
            floors.insert(record.asUInt64(QStringLiteral("FloorID")));
            modelFileFloors.deleteRecord(record);
        }
        const TVQTable specialties = m_project->table(QStringLiteral("ModelFileSpecialty"));
        for (const TVQRecord &record : selectFromTable(specialties, byRevision))
            specialties.deleteRecord(record);

        // A floor keeps the element types that its remaining EDOs still have (one pass over
        // the EDOs for all the revision's floors).
        QHash<quint64, QSet<qint32>> kept;
        // This has to run after the revision's EDOs are deleted, or their types would count as
        // still in use. If the revision had types 301 and 402 on floor 11 and another model file
        // still has 301 there, only 301 is kept.
        for (int i = 0; !floors.isEmpty() && !edos.isEmpty() && i < edos.recordCount(); ++i) {
            const TVQRecord edo = edos.record(i);
            const quint64 floor = edo.asUInt64(QStringLiteral("FloorID"));
            if (floors.contains(floor))
                kept[floor].insert(qint32(edo.asUInt64(QStringLiteral("ElementTypeID"))));
            progress.advance(1);
        }
        QList<TVQRecord> unusedTypes;
        for (int i = 0; !floors.isEmpty() && !floorTypes.isEmpty() && i < floorTypes.recordCount();
             ++i) {
            const TVQRecord row = floorTypes.record(i);
            const quint64 floor = row.asUInt64(QStringLiteral("FloorID"));
            // A floor without remaining EDOs has no entry in kept; value then gives an empty set,
            // and all of the floor's types are taken as unused.
            if (floors.contains(floor) &&
                !kept.value(floor).contains(row.asInteger(QStringLiteral("ElementTypeID"))))
                unusedTypes.append(row);
            progress.advance(1);
        }
        deleteTableRecords(floorTypes, unusedTypes);
        // Nothing is kept until this point, so a failure in any step above leaves the revision
        // whole.
        edit.commit();
    } catch (const XKQException &error) {
        m_observer->fail(error.message());
    }
}

// A revisionId of 0 takes the EDOs of all revisions; any other value limits the sums, and the rows
// they replace, to that revision's EDOs.
void DLXBusinessDataProcessor::buildRebarSummary(const std::vector<RebarSummaryBar> &bars,
                                                 quint64 revisionId)
{
    const TVQTable summaries = m_project->table(QStringLiteral("BarSummary"));
    const TVQTable items = m_project->table(QStringLiteral("BarSummaryItem"));
    const TVQTable itemEdos = m_project->table(QStringLiteral("BarSummaryItemEDO"));
    const TVQTable edos = m_project->table(QStringLiteral("EDO"));
    // Exactly one summary record and at least one item are required. Otherwise the method returns
    // without touching the tables or the observer.
    if (summaries.isEmpty() || items.isEmpty() || itemEdos.isEmpty() || edos.isEmpty() ||
        summaries.recordCount() != 1 || items.recordCount() == 0)
        return;
    const quint64 summaryId = summaries.record(0).asUInt64(QStringLiteral("BarSummaryID"));
    const QList<TVQRecord> selected =
        selectFromTable(items, QStringLiteral("BarSummaryID=%1").arg(summaryId));
    m_observer->statusText(
        QCoreApplication::translate("DLXBusinessDataProcessor", "Morphing bar details"));
    m_observer->resetProgress(selected.size());
    m_observer->step(0);
    for (int i = 0; i < selected.size(); ++i) {
        const TVQRecord &item = selected.at(i);
        const quint64 itemId = item.asUInt64(QStringLiteral("BarSummaryItemID"));
        const QString typeScope = item.asString(QStringLiteral("ElementTypeScope"));
        const QString floorScope = item.asString(QStringLiteral("FloorScope"));
        QSet<quint64> edoSet;
        if (!typeScope.isEmpty() && !floorScope.isEmpty()) {
            // Types and floors are required scopes, unlike the filters further down: an empty one
            // selects nothing instead of everything.
            const QList<qint32> types = scopeValues<qint32>(typeScope, toInt32, false);
            for (const quint64 floor : scopeValues<quint64>(floorScope, toUInt64, false)) {
                // For floor 11 this gives "(ChunkID=9002) AND (FloorID=11)" with revision 9002,
                // and "FloorID=11" with revision 0.
                const QString filter =
                    revisionId
                        ? QStringLiteral("(ChunkID=%1) AND (FloorID=%2)").arg(revisionId).arg(floor)
                        : QStringLiteral("FloorID=%1").arg(floor);
                for (const TVQRecord &edo : selectFromTable(edos, filter)) {
                    if (types.contains(qint32(edo.asUInt64(QStringLiteral("ElementTypeID")))))
                        edoSet.insert(edo.asUInt64(QStringLiteral("EDOID")));
                }
            }
        }
        // An item without element types or floors, or whose scopes select no EDO, is passed
        // over without a step: the bar moves for the items summed.
        if (edoSet.isEmpty())
            continue;
        const QList<double> diameters =
            scopeValues<double>(item.asString(QStringLiteral("BarDiamScope")), toDouble, true);
        // The empty text is handled apart because splitting it gives one empty name, which would
        // limit the item to bars without a level name.
        const QStringList levels =
            item.asString(QStringLiteral("BarLevelScope")).isEmpty()
                ? QStringList()
                : item.asString(QStringLiteral("BarLevelScope")).split(QLatin1Char(','));
        const QList<qint32> classes =
            scopeValues<qint32>(item.asString(QStringLiteral("BarClassification")), toInt32, true);
        const QList<qint32> jointTypes =
            scopeValues<qint32>(item.asString(QStringLiteral("JointTypeScope")), toInt32, true);
        const QList<qint32> kinds =
            scopeValues<qint32>(item.asString(QStringLiteral("TypeScope")), toInt32, true);
        QHash<quint64, std::pair<double, qint32>> sums;
        // Every item goes through all the bars, so one bar can count in several items. Bars of
        // 10.5 and 4.5 with 1 and 2 joints in the same EDO add up to 15 and 3.
        for (const RebarSummaryBar &bar : bars) {
            if (!edoSet.contains(bar.edoId) || !passes(levels, bar.levelName) ||
                !passes(diameters, bar.diameter) || !passes(classes, bar.barClass) ||
                !passes(jointTypes, bar.jointType) || !passes(kinds, bar.type))
                continue;
            auto &sum = sums[bar.edoId];
            sum.first += bar.totalWeight;
            sum.second += bar.jointCount;
        }
        // The item's earlier rows for these EDOs are replaced, so a rebuild never adds up.
        for (const TVQRecord &old : selectFromTable(itemEdos, equals("BarSummaryItemID", itemId))) {
            // Rows for EDOs outside the set stay, such as those of other revisions. An EDO in the
            // set whose bars all fail the filters loses its old row and gets no new one.
            if (edoSet.contains(old.asUInt64(QStringLiteral("EDOID"))))
                itemEdos.deleteRecord(old);
        }
        for (auto sum = sums.cbegin(); sum != sums.cend(); ++sum) {
            TVQRecord row = itemEdos.newRecord();
            row.setAsUInt64(QStringLiteral("BarSummaryItemID"), itemId);
            row.setAsUInt64(QStringLiteral("EDOID"), sum.key());
            row.setAsFloat(QStringLiteral("CatchQuantity"), sum.value().first);
            row.setAsInteger(QStringLiteral("CatchNumber"), sum.value().second);
            itemEdos.appendRecord(row);
        }
        m_observer->step(i + 1);
    }
}

void DLXBusinessDataProcessor::rebuildRebarSummary()
{
    std::vector<RebarSummaryBar> bars;
    IDLXDataProxy *proxy = IDLXDataProxy::instance();
    // The filter reads "(ElementTypeID > 1999) and (3000 > ElementTypeID)", which takes the types
    // 2000 to 2999, both ends included.
    const QList<TVQRecord> rebarEdos = selectFromTable(m_project->table(QStringLiteral("EDO")),
                                                       QStringLiteral("(%1 > %2) and (%3 > %4)")
                                                           .arg(QStringLiteral("ElementTypeID"))
                                                           .arg(1999)
                                                           .arg(3000)
                                                           .arg(QStringLiteral("ElementTypeID")));
    for (const TVQRecord &edo : rebarEdos) {
        std::vector<DLXEdoDetailInfo *> details;
        proxy->getEdoDetailList(m_project->projectId(), edo.asUInt64(QStringLiteral("EDOID")),
                                int(edo.asUInt64(QStringLiteral("ElementTypeID"))), nullptr,
                                &details, DLXEdoPropLocalPersistence::BarDetails);
        for (DLXEdoDetailInfo *info : details) {
            // The details arrive as raw pointers that this loop has to free. Taking ownership
            // before the type check also frees those that are not bar details.
            std::unique_ptr<DLXEdoDetailInfo> owned(info);
            if (const auto *detail = dynamic_cast<const DLXEdoBarDetail *>(info)) {
                // The values are matched by position, so a change to the field order of
                // RebarSummaryBar has to be followed here.
                bars.push_back({detail->m_edoId, detail->m_levelName, detail->m_barDiam,
                                detail->m_joint, detail->m_type, detail->m_barLb,
                                detail->m_jointType, detail->m_totalWeight});
            }
        }
    }
    // The bars come from EDOs of any revision, hence the 0, which sets no revision limit.
    buildRebarSummary(bars, 0);
}
