// Fan-out of data source notifications to observers that change the list while they are told.
#include "TVQDataSourceObservers.h"
#include "XKQException.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct CurrentOnly : TVQDataSourceObserver
{
    int calls = 0;
    void currentChanged(TVQCustomRowNode *, int) override { ++calls; }
};

struct Recorder : TVQDataSourceViewObserver
{
    QStringList *log;
    QString name;
    std::function<void()> onCurrent;
    Recorder(QStringList *l, const char *n)
        : log(l)
        , name(QLatin1String(n))
    {}
    void note(const char *what) { log->append(name + QLatin1Char(':') + QLatin1String(what)); }
    void currentChanged(TVQCustomRowNode *, int) override
    {
        note("current");
        if (onCurrent)
            onCurrent();
    }
    void rowInserted(TVQCustomRowNode *, int) override { note("inserted"); }
    void rowRemoved(TVQCustomRowNode *, int) override { note("removed"); }
    void rowMoved(TVQCustomRowNode *, int, int) override { note("moved"); }
    void cellChanged(TVQCustomRowNode *, int, int) override { note("cell"); }
    void reset() override { note("reset"); }
    void nodesChanged(const TVQCustomRowNodeVector &, int) override { note("nodes"); }
    void updateRowNode(TVQCustomRowNode *, int) override { note("update"); }
};

TEST(DataSourceObservers, RemovalDuringFanOutStopsLaterCalls)
{
    QStringList log;
    TVQDataSourceObservers list;
    Recorder a(&log, "a"), b(&log, "b"), c(&log, "c");
    a.onCurrent = [&] {
        list.removeOne(&a);
        list.removeOne(&c);
    };
    list.append(&a);
    list.append(&b);
    list.append(&c);
    list.currentChanged(nullptr, 0);
    EXPECT_EQ(log, QStringList({"a:current", "b:current"}));
    log.clear();
    list.currentChanged(nullptr, 0);
    EXPECT_EQ(log, QStringList({"b:current"}));
}

// The observers are a checked vector: a position outside it raises.
TEST(DataSourceObservers, AreReachedByPositionInRegistrationOrder)
{
    QStringList log;
    TVQDataSourceObservers list;
    Recorder a(&log, "a"), b(&log, "b");
    list.append(&a);
    list.append(&b);
    EXPECT_EQ(list.at(0), &a);
    EXPECT_EQ(list[1], &b);
    EXPECT_THROW(list.at(list.count()), XKQException);
    EXPECT_THROW(list.at(-1), XKQException);
    list.remove(0);
    EXPECT_EQ(list.at(0), &b);
}

TEST(DataSourceObservers, AddedDuringFanOutWaitsForTheNextOne)
{
    QStringList log;
    TVQDataSourceObservers list;
    Recorder a(&log, "a"), late(&log, "late");
    a.onCurrent = [&] { list.append(&late); };
    list.append(&a);
    list.currentChanged(nullptr, 0);
    EXPECT_EQ(log, QStringList({"a:current"}));
}

TEST(DataSourceObservers, DuplicatesHearTwiceAndPlainObserversOnlyCurrent)
{
    QStringList log;
    TVQDataSourceObservers list;
    Recorder a(&log, "a");
    CurrentOnly plain;
    list.append(&a);
    list.append(&a);
    list.append(&plain);
    list.reset();
    list.rowInserted(nullptr, 0);
    list.rowMoved(nullptr, 0, 1);
    list.updateRowNode(nullptr, -1);
    list.currentChanged(nullptr, 0);
    EXPECT_EQ(log, QStringList({"a:reset", "a:reset", "a:inserted", "a:inserted", "a:moved",
                                "a:moved", "a:update", "a:update", "a:current", "a:current"}));
    EXPECT_EQ(plain.calls, 1);
}

} // namespace
