// Firing a data source's handler lists, and the lists the data source fires itself.
#include "SiteModel.h"

#include "TVQDataSource.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Expander : TVQNewRowExpandedEvent
{
    QStringList *log;
    QString name;
    bool stop = false;
    std::function<void()> during;
    Expander(QStringList *l, const char *n)
        : log(l)
        , name(QLatin1String(n))
    {}
    void newRowExpanded(TVQCustomRowNode *, bool &, bool &handled) override
    {
        log->append(name);
        if (during)
            during();
        handled = handled || stop;
    }
};

TEST(HandlerLists, FireInOrderUntilOneStops)
{
    QStringList log;
    TVQHandlerList<TVQNewRowExpandedEvent> list;
    bool expanded = true;
    EXPECT_FALSE(list.fire(false, &TVQNewRowExpandedEvent::newRowExpanded,
                           static_cast<TVQCustomRowNode *>(nullptr), expanded));
    EXPECT_TRUE(list.fire(true, &TVQNewRowExpandedEvent::newRowExpanded,
                          static_cast<TVQCustomRowNode *>(nullptr), expanded));
    Expander a(&log, "a"), b(&log, "b"), c(&log, "c"), late(&log, "late");
    b.stop = true;
    list.append(&a);
    list.append(&b);
    list.append(&c);
    EXPECT_TRUE(list.fire(false, &TVQNewRowExpandedEvent::newRowExpanded,
                          static_cast<TVQCustomRowNode *>(nullptr), expanded));
    EXPECT_EQ(log, QStringList({"a", "b"}));

    // The caller's flag already set: the first handler is still called, then firing stops.
    log.clear();
    EXPECT_TRUE(list.fire(true, &TVQNewRowExpandedEvent::newRowExpanded,
                          static_cast<TVQCustomRowNode *>(nullptr), expanded));
    EXPECT_EQ(log, QStringList({"a"}));

    // A handler appended while the list fires is called in the same firing.
    TVQHandlerList<TVQNewRowExpandedEvent> growing;
    a.during = [&] {
        growing.append(&late);
        a.during = nullptr;
    };
    growing.append(&a);
    log.clear();
    growing.fire(false, &TVQNewRowExpandedEvent::newRowExpanded,
                 static_cast<TVQCustomRowNode *>(nullptr), expanded);
    EXPECT_EQ(log, QStringList({"a", "late"}));
}

struct CollapseNamed : TVQNewRowExpandedEvent, TVQRestoreExpandedEvent
{
    QString name;
    void newRowExpanded(TVQCustomRowNode *node, bool &expanded, bool &) override
    {
        expanded = node->record().asString(QStringLiteral("Name")) != name;
    }
    void restoreExpanded(TVQRecord record, bool &expanded, bool &) override
    {
        if (record.asString(QStringLiteral("Name")) == name)
            expanded = false;
    }
};

TEST(HandlerLists, DataSourceOffersNewAndRefreshedRows)
{
    const TVQModel model = sitemodel::build();
    const TVQDatabase db = model.databaseByName(QStringLiteral("DB"));
    TVQDataSource source;
    source.setViews({db.tableByName(QStringLiteral("Building")).createView(QString()),
                     db.tableByName(QStringLiteral("Floor")).createView(QString())});
    CollapseNamed handler;
    handler.name = QStringLiteral("B2");
    source.newRowExpandedHandlers.append(&handler);
    source.setActive(true);
    EXPECT_TRUE(source.firstNode()->isExpanded());
    EXPECT_FALSE(source.rootNode()->childAt(1)->isExpanded());

    source.newRowExpandedHandlers.removeOne(&handler);
    handler.name = QStringLiteral("B1");
    source.restoreExpandedHandlers.append(&handler);
    source.requestRefresh();
    source.beginUpdate();
    source.endUpdate();
    EXPECT_FALSE(source.firstNode()->isExpanded());
    EXPECT_FALSE(source.rootNode()->childAt(1)->isExpanded()); // collapsed before the refresh
}

// Handlers of the lists the grids, models and views fire: each writes what it saw into a log
// and then spoils its own copies, so the next handler shows whether it got copies of its own.
struct EventRecorder : TVQBeforeSortEvent,
                       TVQCanRangeFillEvent,
                       TVQQueryEditableEvent,
                       TVQCellEditLogEvent,
                       TVQSetEditDataEvent,
                       TVQBeforeCurrentChangeEvent,
                       TVQAfterCurrentChangeEvent,
                       TVQCanDropEvent,
                       TVQDropEvent
{
    QStringList *log;
    bool stop = false;
    bool answer = true;
    explicit EventRecorder(QStringList *l)
        : log(l)
    {}
    static QString nameOf(const TVQRecord &record)
    {
        return record.isEmpty() ? QStringLiteral("-") : record.asString(QStringLiteral("Name"));
    }
    void finish(bool &handled) { handled = handled || stop; }

    void beforeSort(int column, bool ascending, bool &handled) override
    {
        log->append(QStringLiteral("sort %1 %2").arg(column).arg(ascending));
        finish(handled);
    }
    void canRangeFill(const TVQDataSourceCellRange &range, bool &result, bool &handled) override
    {
        log->append(QStringLiteral("fill %1 columns").arg(range.columns.size()));
        result = answer;
        finish(handled);
    }
    void queryEditable(TVQCustomRowNode *, int column, TVQField field, TVQRecord record,
                       bool &editable, bool &handled) override
    {
        log->append(QStringLiteral("editable %1 %2 %3 %4")
                        .arg(column)
                        .arg(field.fieldName(), nameOf(record))
                        .arg(editable));
        field = TVQField();
        record = TVQRecord();
        editable = answer;
        finish(handled);
    }
    void cellEditLog(TVQCustomRowNode *, int column, QVariant oldValue, QVariant newValue,
                     TVQCommand command, bool &handled) override
    {
        log->append(QStringLiteral("log %1 %2>%3 %4")
                        .arg(column)
                        .arg(oldValue.toString(), newValue.toString())
                        .arg(command.isEmpty()));
        oldValue = newValue = QVariant();
        finish(handled);
    }
    void setEditData(TVQCustomRowNode *, int column, TVQField field, TVQRecord record, int code,
                     QString message, bool &handled) override
    {
        log->append(QStringLiteral("error %1 %2 %3 %4 %5")
                        .arg(column)
                        .arg(field.fieldName(), nameOf(record))
                        .arg(code)
                        .arg(message));
        finish(handled);
    }
    void beforeCurrentChange(TVQDataSourceCell oldCell, TVQDataSourceCell newCell, int reason,
                             bool *canMove, bool &handled) override
    {
        log->append(QStringLiteral("before %1>%2 %3")
                        .arg(nameOf(oldCell.record), nameOf(newCell.record))
                        .arg(reason));
        newCell.record = TVQRecord();
        *canMove = *canMove && answer;
        finish(handled);
    }
    void afterCurrentChange(TVQDataSourceCell oldCell, TVQDataSourceCell newCell, int reason,
                            bool &handled) override
    {
        log->append(QStringLiteral("after %1>%2 %3 %4")
                        .arg(nameOf(oldCell.record), nameOf(newCell.record))
                        .arg(reason)
                        .arg(newCell.column));
        finish(handled);
    }
    void canDrop(TVQCustomRowNodeVector nodes, TVQCustomRowNode *target, bool &result,
                 bool &handled) override
    {
        log->append(QStringLiteral("candrop %1 %2 %3")
                        .arg(nodes.size())
                        .arg(target ? nameOf(target->record()) : QStringLiteral("-"))
                        .arg(result));
        nodes.clear();
        result = answer;
        finish(handled);
    }
    void drop(TVQCustomRowNodeVector nodes, TVQCustomRowNode *, bool &handled) override
    {
        log->append(QStringLiteral("drop %1").arg(nodes.size()));
        nodes.clear();
        finish(handled);
    }
};

struct GridListsFixture : ::testing::Test
{
    TVQModel model = sitemodel::build();
    TVQTable floors =
        model.databaseByName(QStringLiteral("DB")).tableByName(QStringLiteral("Floor"));
    TVQRecord f1 = floors.record(0);
    TVQRecord f2 = floors.record(1);
    TVQField name = f1.fieldByName(QStringLiteral("Name"));
    TVQDataSource source;
    QStringList log;
    EventRecorder first{&log}, second{&log};
};

using GridHandlerLists = GridListsFixture;

TEST_F(GridHandlerLists, EveryHandlerGetsItsOwnCopiesOfTheArguments)
{
    source.queryEditableHandlers.append(&first);
    source.queryEditableHandlers.append(&second);
    bool editable = true;
    first.answer = false;
    EXPECT_FALSE(source.queryEditableHandlers.fire(false, &TVQQueryEditableEvent::queryEditable,
                                                   static_cast<TVQCustomRowNode *>(nullptr), 2,
                                                   name, f1, editable));
    // The second handler still sees the field and record the first spoiled in its copies, and
    // the answer the first left.
    EXPECT_EQ(log, QStringList({"editable 2 Name F1 1", "editable 2 Name F1 0"}));
    EXPECT_TRUE(editable);
    EXPECT_FALSE(name.isEmpty());

    log.clear();
    source.cellEditLogHandlers.append(&first);
    source.cellEditLogHandlers.append(&second);
    const QVariant oldValue = QStringLiteral("a"), newValue = QStringLiteral("b");
    source.cellEditLogHandlers.fire(false, &TVQCellEditLogEvent::cellEditLog,
                                    static_cast<TVQCustomRowNode *>(nullptr), 1, oldValue, newValue,
                                    TVQCommand());
    EXPECT_EQ(log, QStringList({"log 1 a>b 1", "log 1 a>b 1"}));

    log.clear();
    TVQCustomRowNode root(nullptr, nullptr);
    TVQCustomRowNodeVector nodes{&root, &root};
    source.dropHandlers.append(&first);
    source.dropHandlers.append(&second);
    source.dropHandlers.fire(false, &TVQDropEvent::drop, nodes, &root);
    EXPECT_EQ(log, QStringList({"drop 2", "drop 2"}));
}

TEST_F(GridHandlerLists, AnswersComeBackThroughTheirReferences)
{
    // Can-drop starts false; the last handler's answer stands.
    source.canDropHandlers.append(&first);
    source.canDropHandlers.append(&second);
    TVQCustomRowNode root(nullptr, nullptr);
    bool droppable = false;
    second.answer = false;
    source.canDropHandlers.fire(false, &TVQCanDropEvent::canDrop, TVQCustomRowNodeVector{&root},
                                static_cast<TVQCustomRowNode *>(nullptr), droppable);
    EXPECT_EQ(log, QStringList({"candrop 1 - 0", "candrop 1 - 1"}));
    EXPECT_FALSE(droppable);

    // A handler vetoes a move of the current cell through the can-move flag.
    log.clear();
    source.beforeCurrentChangeHandlers.append(&first);
    source.beforeCurrentChangeHandlers.append(&second);
    bool canMove = true;
    first.answer = false;
    const TVQDataSourceCell from{nullptr, 0, name, f1}, to{nullptr, 1, name, f2};
    source.beforeCurrentChangeHandlers.fire(
        false, &TVQBeforeCurrentChangeEvent::beforeCurrentChange, from, to, 3, &canMove);
    EXPECT_FALSE(canMove);
    EXPECT_EQ(log, QStringList({"before F1>F2 3", "before F1>F2 3"}));

    log.clear();
    source.afterCurrentChangeHandlers.append(&first);
    source.afterCurrentChangeHandlers.fire(false, &TVQAfterCurrentChangeEvent::afterCurrentChange,
                                           from, to, 4);
    EXPECT_EQ(log, QStringList({"after F1>F2 4 1"}));

    log.clear();
    source.setEditDataHandlers.append(&first);
    source.setEditDataHandlers.fire(false, &TVQSetEditDataEvent::setEditData,
                                    static_cast<TVQCustomRowNode *>(nullptr), 0, name, f2, 7,
                                    QStringLiteral("refused"));
    EXPECT_EQ(log, QStringList({"error 0 Name F2 7 refused"}));
}

TEST_F(GridHandlerLists, CallersFlagStartsTheSortAndRangeFillEvents)
{
    source.beforeSortHandlers.append(&first);
    source.beforeSortHandlers.append(&second);
    bool handled = false;
    EXPECT_FALSE(source.beforeSortHandlers.fire(handled, &TVQBeforeSortEvent::beforeSort, 3, true));
    EXPECT_EQ(log, QStringList({"sort 3 1", "sort 3 1"}));
    log.clear();
    handled = true;
    EXPECT_TRUE(source.beforeSortHandlers.fire(handled, &TVQBeforeSortEvent::beforeSort, 3, false));
    EXPECT_EQ(log, QStringList({"sort 3 0"}));

    // Can-range-fill answers what the handlers wrote, not the stop flag.
    bool stop = false;
    EXPECT_TRUE(source.fireCanRangeFill(TVQDataSourceCellRange{nullptr, nullptr, {0, 1}}, stop));
    EXPECT_FALSE(stop);
    log.clear();
    source.canRangeFillHandlers.append(&first);
    source.canRangeFillHandlers.append(&second);
    first.answer = false;
    first.stop = true;
    EXPECT_FALSE(source.fireCanRangeFill(TVQDataSourceCellRange{nullptr, nullptr, {0, 1}}, stop));
    EXPECT_TRUE(stop);
    EXPECT_EQ(log, QStringList({"fill 2 columns"}));
    first.stop = false;
    second.answer = true;
    stop = false;
    EXPECT_TRUE(source.fireCanRangeFill(TVQDataSourceCellRange{nullptr, nullptr, {1}}, stop));
    EXPECT_FALSE(stop);
}

} // namespace
