/*
 * Checks which operations of GObjectList delete the pointers they drop, for an owning and a
 * borrowing list, and how positions out of range are treated. Deletions show up in a counter that
 * lives outside the list and rises in each element's destructor.
 */
#include "GObjectList.h"
#include "PrintQt.h"

#include <gtest/gtest.h>

namespace {

// Counts its destructions, to see which list operations delete.
struct Tracked
{
    explicit Tracked(int *deleted)
        : m_deleted(deleted)
    {}
    ~Tracked() { ++*m_deleted; }
    int *m_deleted;
};

} // namespace

TEST(GObjectList, OwningListDeletesWhatItLetsGo)
{
    int deleted = 0;
    Tracked *kept = nullptr;
    {
        GObjectList<Tracked *> list;
        for (int i = 0; i < 4; ++i)
            list.append(new Tracked(&deleted));
        list.erase(0);
        EXPECT_EQ(deleted, 1);
        kept = list.take(0);
        list.resize(1);
        // Of four elements one was erased and one taken, so resize(1) deletes one of the remaining
        // two and the list's destructor the other.
        EXPECT_EQ(deleted, 2);
        EXPECT_EQ(list.count(), 1);
    }
    EXPECT_EQ(deleted, 3);
    delete kept;
    EXPECT_EQ(deleted, 4);
}

TEST(GObjectList, BorrowingListDeletesNothing)
{
    int deleted = 0;
    Tracked a(&deleted);
    {
        GObjectList<Tracked *> list(false);
        list.append(&a);
        list.insert(-3, &a);
        list.erase(1);
        list.clear();
    }
    EXPECT_EQ(deleted, 0);
}

TEST(GObjectList, PositionsOutsideTheListRaise)
{
    GObjectList<int *> list;
    list.append(new int(1));
    // Insert clamps its position, so 99 appends at 1, while at() and erase() raise.
    list.insert(99, new int(2));
    EXPECT_EQ(*list.at(1), 2);
    for (int bad : {-1, 2}) {
        try {
            list.at(bad);
            ADD_FAILURE() << bad;
        } catch (const XKQException &e) {
            EXPECT_EQ(e.message(), QStringLiteral("List index out of bounds (%1)").arg(bad));
        }
    }
    EXPECT_THROW(list.erase(2), XKQException);
    EXPECT_EQ(list.count(), 2);
}
