// Sorting a grid by a column and the setting's further keys, or by several columns in turn,
// checked against stable sorts of the records' values; the sort key texts and their comparison.
#include "GridSourceFixture.h"

#include "GSortCompare.h"
#include "TVQException.h"
#include "TVQFieldSettings.h"
#include "TVQGridSort.h"
#include "TVQTableSettings.h"
#include "XKQGuid.h"

#include <algorithm>

using namespace gridsource;

namespace {

QStringList shownNames(const TVQGridDataSource &source)
{
    QStringList names;
    for (TVQCustomRowNode *node = source.firstNode(); node; node = node->nextNode()) {
        if (node->record())
            names.append(node->record().asString(QStringLiteral("Name")));
    }
    return names;
}

struct Item
{
    QString name;
    // What the Name column shows: the Visible rule hides the secret row's name.
    QString shown;
    double amount;
    int qty;
};

QString shownName(const QString &name)
{
    return name == QLatin1String("Secret") ? QStringLiteral("***") : name;
}

struct SortCase
{
    const char *name;
    int column;
    bool ascending;
    // The oracle's order: a stable sort of the items as they are now.
    bool (*less)(const Item &, const Item &);
};

struct GridSortingTest : GridSourceTest
{
    void SetUp() override
    {
        GridSourceTest::SetUp();
        // Equal keys in several places, so that stability shows.
        addItem(QStringLiteral("Anchor"), 2.5, 10);
        addItem(QStringLiteral("Brace"), 1234.5, 2);
        openGrid();
    }
    QVector<Item> itemsInOrder() const
    {
        QVector<Item> result;
        for (TVQCustomRowNode *node = source->firstNode(); node; node = node->nextNode()) {
            if (const TVQRecord record = node->record())
                result.append({record.asString(QStringLiteral("Name")),
                               shownName(record.asString(QStringLiteral("Name"))),
                               record.asFloat(QStringLiteral("Amount")),
                               record.asInteger(QStringLiteral("Qty"))});
        }
        return result;
    }
};

TEST_F(GridSortingTest, SortingMatchesAStableSortOfTheValues)
{
    const SortCase cases[] = {
        {"qty up", 2, true, [](const Item &a, const Item &b) { return a.qty < b.qty; }},
        {"qty down", 2, false, [](const Item &a, const Item &b) { return a.qty > b.qty; }},
        // Amounts are shown as "1,234.50", which no number reads whole: the unformatted value
        // decides.
        {"amount up", 1, true, [](const Item &a, const Item &b) { return a.amount < b.amount; }},
        {"amount down", 1, false, [](const Item &a, const Item &b) { return a.amount > b.amount; }},
        // Name sorts, then Qty ascending (the first SortFieldNames entry is dropped).
        {"name", 0, true,
         [](const Item &a, const Item &b) {
             const int c = QString::localeAwareCompare(a.shown, b.shown);
             return c < 0 || (c == 0 && a.qty < b.qty);
         }},
    };
    for (const SortCase &c : cases) {
        QVector<Item> expected = itemsInOrder();
        std::stable_sort(expected.begin(), expected.end(), c.less);
        QStringList names;
        for (const Item &item : expected)
            names.append(item.name);
        source->sort(c.column, c.ascending);
        EXPECT_EQ(shownNames(*source), names) << c.name;
        bool ascending = !c.ascending;
        EXPECT_EQ(source->currentSortColumn(&ascending), c.column) << c.name;
        EXPECT_EQ(ascending, c.ascending) << c.name;
    }
}

// Sorting by several columns at once gives what sorting by each in turn gives: stable sorts of
// the values, the column sorted last deciding first.
TEST_F(GridSortingTest, SortingByColumnsMatchesSortingByEachInTurn)
{
    using Less = bool (*)(const Item &, const Item &);
    const Less byName = [](const Item &a, const Item &b) {
        const int c = QString::localeAwareCompare(a.shown, b.shown);
        return c < 0 || (c == 0 && a.qty < b.qty);
    };
    const Less byAmount = [](const Item &a, const Item &b) { return a.amount < b.amount; };
    const Less byQty = [](const Item &a, const Item &b) { return a.qty < b.qty; };
    struct ColumnsCase
    {
        const char *name;
        QVector<int> columns;
        bool ascending;
        QVector<Less> less; // in the columns' order
    };
    // Qty 10 and 2 and amount 2.5 are shared by two rows each, and two rows are named Anchor.
    const ColumnsCase cases[] = {
        {"name, then qty", {0, 2}, true, {byName, byQty}},
        {"qty, then amount", {2, 1}, true, {byQty, byAmount}},
        {"amount, then qty, down", {1, 2}, false, {byAmount, byQty}},
        {"qty, amount, name", {2, 1, 0}, true, {byQty, byAmount, byName}},
        {"one column", {1}, true, {byAmount}},
    };
    for (const ColumnsCase &c : cases) {
        QVector<Item> expected = itemsInOrder();
        for (const Less less : c.less) {
            std::stable_sort(expected.begin(), expected.end(), [&](const Item &a, const Item &b) {
                return c.ascending ? less(a, b) : less(b, a);
            });
        }
        QStringList names;
        for (const Item &item : expected)
            names.append(item.name);
        source->sortByColumns(c.columns, c.ascending);
        EXPECT_EQ(shownNames(*source), names) << c.name;
        bool ascending = !c.ascending;
        EXPECT_EQ(source->currentSortColumn(&ascending), c.columns.last()) << c.name;
        EXPECT_EQ(ascending, c.ascending) << c.name;
        EXPECT_FALSE(source->sortState().sorting) << c.name;
    }
}

// With sort handlers, each column's sort is heard of as if the columns were sorted in turn.
TEST_F(GridSortingTest, SortHandlersHearEveryColumnOfASortByColumns)
{
    struct Handlers : TVQBeforeSortEvent, TVQAfterSortEvent
    {
        void beforeSort(int column, bool, bool &) override { columns.append(column); }
        void afterSort(int, bool, bool &) override { ++after; }
        QVector<int> columns;
        int after = 0;
    } handlers;
    source->beforeSortHandlers.append(&handlers);
    source->afterSortHandlers.append(&handlers);
    source->sortByColumns({2, 0}, true);
    EXPECT_EQ(handlers.columns, QVector<int>({2, 0}));
    EXPECT_EQ(handlers.after, 2);
    EXPECT_EQ(source->currentSortColumn(), 0);
}

// A GUID key decides alone, and its order is honoured.
TEST_F(GridSortingTest, GuidKeysSortBothWays)
{
    source->setActive(false);
    auto *cell = dynamic_cast<TVQFieldSetting *>(
        source->gridSetting()->tableSettings()->item(0)->fieldSetting(5));
    cell->setDisplayExpr(QString());
    cell->setEditFieldName(QStringLiteral("Code"));
    source->setActive(true);
    // The secret row shows "***" for every cell, which reads as no GUID.
    items.deleteRecord(items.locate(QStringLiteral("Name"), QStringLiteral("Secret")));
    QStringList byCode;
    int n = 0;
    for (TVQCustomRowNode *node = source->firstNode(); node; node = node->nextNode()) {
        if (!node->record())
            continue;
        // Codes ascending in the reverse of the rows' order now.
        const QString code = QStringLiteral("{00000000-0000-0000-0000-0000000000%1}")
                                 .arg(90 - n++, 2, 10, QLatin1Char('0'));
        node->record().setAsGuid(QStringLiteral("Code"), guidFromString(code));
        byCode.prepend(node->record().asString(QStringLiteral("Name")));
    }
    source->sort(4, true);
    EXPECT_EQ(shownNames(*source), byCode);
    source->sort(4, false);
    std::reverse(byCode.begin(), byCode.end());
    EXPECT_EQ(shownNames(*source), byCode);
}

TEST_F(GridSortingTest, ShownAmountsCarryThousandsSeparators)
{
    const TVQCustomRowNode *brace = nullptr;
    for (TVQCustomRowNode *node = source->firstNode(); node; node = node->nextNode()) {
        if (node->record() && node->record().asString(QStringLiteral("Name")) == "Brace")
            brace = node;
    }
    ASSERT_TRUE(brace);
    EXPECT_EQ(text(brace->index(), 1), QStringLiteral("1,234.50"));
}

TEST_F(GridSortingTest, TagsAreGivenBackAndHandlersFollow)
{
    struct Handlers : TVQBeforeSortEvent, TVQAfterSortEvent
    {
        void beforeSort(int, bool, bool &handled) override
        {
            ++before;
            handled = takeOver;
        }
        void afterSort(int, bool, bool &) override
        {
            ++after;
            tagSeen = watched.tag();
        }
        int before = 0;
        int after = 0;
        bool takeOver = false;
        TVQRecord watched;
        int tagSeen = -1;
    } handlers;
    source->beforeSortHandlers.append(&handlers);
    source->afterSortHandlers.append(&handlers);
    TVQRecord first = source->firstNode()->nextNode()->record();
    first.setTag(77);
    handlers.watched = first;
    source->sort(2, true);
    EXPECT_EQ(first.tag(), 77);
    // The after-sort handlers already see the record's own tag, not its sort position.
    EXPECT_EQ(handlers.tagSeen, 77);
    EXPECT_EQ(handlers.before, 1);
    EXPECT_EQ(handlers.after, 1);

    handlers.takeOver = true;
    const QStringList before = shownNames(*source);
    source->sort(2, false);
    EXPECT_EQ(shownNames(*source), before);
    EXPECT_EQ(handlers.after, 2);
    EXPECT_FALSE(source->sortState().sorting);
}

// The sort fields live in the setting's cells: another data source bound to the setting shows
// the same sort and sorts again by it.
TEST_F(GridSortingTest, TheLastSortStaysWithTheSetting)
{
    // Name descending, then Qty ascending (the second SortFieldNames entry).
    source->sort(0, false);
    const XKQTableSetting *first = source->gridSetting()->tableSettings()->item(0);
    QVector<int> priorities;
    for (int i = 0; i < first->fieldSettingCount(); ++i) {
        const auto *cell = dynamic_cast<const TVQFieldSetting *>(first->fieldSetting(i));
        priorities.append(cell->sortField().priority);
        if (cell->editFieldName() == QLatin1String("Qty")) {
            EXPECT_EQ(cell->sortField().position, i);
            EXPECT_EQ(cell->sortField().kind, skInteger);
            EXPECT_TRUE(cell->sortField().ascending);
        }
    }
    EXPECT_EQ(priorities.count(0), 1);
    EXPECT_EQ(priorities.count(1), 1);

    TestGrid other;
    other.setViews({items.createView(QString())});
    other.setGridSetting(source->gridSetting());
    other.setActive(true);
    bool ascending = true;
    EXPECT_EQ(other.currentSortColumn(&ascending), 0);
    EXPECT_FALSE(ascending);
    other.resort();
    EXPECT_EQ(shownNames(other), shownNames(*source));
    other.setActive(false);
}

// The row comparer reads the keys of the data source's last sort: descending by Name, a tie
// falling to Qty ascending (compared as numbers).
TEST_F(GridSortingTest, TheSortCompareOrdersRowsByTheSortKeys)
{
    source->sort(0, false);
    const QVector<TVQSortField> keys = source->sortState().levels.value(0).keys;
    ASSERT_EQ(keys.size(), 2);
    const auto row = [&keys](const char *name, const char *qty) {
        TVQSortRow r;
        r.keys = {sortKeyValue(keys.at(0).kind, QLatin1String(name)),
                  sortKeyValue(keys.at(1).kind, QLatin1String(qty))};
        return r;
    };
    struct Case
    {
        TVQSortRow a, b;
        int expected;
    };
    const Case cases[] = {
        {row("Beam", "2"), row("Anchor", "2"), -1}, // a later name first
        {row("Beam", "2"), row("Beam", "10"), -1},  // 2 before 10, as numbers
        {row("Beam", "10"), row("Beam", "2"), 1},
        {row("Beam", "2"), row("Beam", "2"), 0},
    };
    GSortCompare compare(source.get());
    CSortCompareEvent &event = compare;
    for (const Case &c : cases)
        EXPECT_EQ(event.compare(&c.a, &c.b), c.expected);
}

TEST_F(GridSortingTest, InitialSortTakesTheFirstSortFieldName)
{
    // "Name Desc;Qty": by Name, descending.
    source->applyInitialSort();
    QStringList expected = shownNames(*source);
    std::stable_sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(shownName(a), shownName(b)) > 0;
    });
    EXPECT_EQ(shownNames(*source), expected);
    bool ascending = true;
    EXPECT_EQ(source->currentSortColumn(&ascending), 0);
    EXPECT_FALSE(ascending);

    source->gridSetting()->setSortFieldNames(QStringLiteral("Name Sideways"));
    EXPECT_THROW(source->applyInitialSort(), TVQException);
    EXPECT_FALSE(source->sortState().sorting);
}

TEST(GridSortKeys, KeysCompareByTheirKind)
{
    struct Case
    {
        int kind;
        const char *x;
        const char *y;
        int expected;
    };
    const Case cases[] = {
        {skInteger, "2", "10", -1},
        {skText, "2", "10", 1},
        // 64-bit keys differ past what a double holds.
        {skInt64, "9007199254740993", "9007199254740992", 1},
        {skFloat, "1234.5", "99", 1},
        // Double precision: single precision would hold these two equal.
        {skFloat, "16777217", "16777216", 1},
        {skFloat, "0.1", "0.1000000000001", 0},
        {skBoolean, "True", "false", 1},
        {skBoolean, "", "false", 0},
        {skDateTime, "2024-1-5 00:00:00", "2023-12-31 23:00:00", 1},
        {skGuid, "{00000000-0000-0000-0000-000000000001}", "{00000000-0000-0000-0000-000000000002}",
         -1},
        {skNone, "a", "b", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(compareSortKeys(c.kind, sortKeyValue(c.kind, QLatin1String(c.x)),
                                  sortKeyValue(c.kind, QLatin1String(c.y))),
                  c.expected)
            << c.kind << " " << c.x << " " << c.y;
}

TEST(GridSortKeys, SortFieldNamesParse)
{
    const QVector<TVQSortEntry> entries = parseSortFieldNames(QStringLiteral("Name Desc;Code;"));
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries.at(0).name, QStringLiteral("Name"));
    EXPECT_TRUE(entries.at(0).descending);
    EXPECT_EQ(entries.at(1).name, QStringLiteral("Code"));
    EXPECT_EQ(entries.at(2).name, QString());
    EXPECT_THROW(parseSortFieldNames(QStringLiteral("Name Up")), TVQException);
}

} // namespace
