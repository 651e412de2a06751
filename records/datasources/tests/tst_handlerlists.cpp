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

} // namespace
