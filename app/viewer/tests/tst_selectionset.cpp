/*
 * Checks that a selection set keeps its ids in the order they were selected and announces its
 * changes to an attached observer. The fixture attaches a recorder in its constructor, so each
 * test starts with an empty notice list. A test then changes the set and compares both the ids
 * left in it and the notices, in order.
 */
#include "DLXSelectionSet.h"

#include <IObserver.h>

#include <gtest/gtest.h>

namespace {

struct Notice
{
    unsigned code;
    std::vector<quint64> ids;
    bool operator==(const Notice &o) const { return code == o.code && ids == o.ids; }
};

class Recorder : public vmk::IObserver
{
public:
    void Update(unsigned code, void *data) override
    {
        std::vector<quint64> ids;
        // The notice code decides what data points to: one id for these two codes, a vector of ids
        // for the others. A wrong cast would read foreign memory, so a new single-id code must be
        // added here. Null data leaves ids empty.
        if (code == DLXSelectionSet::IdAdded || code == DLXSelectionSet::IdRemoved)
            ids.push_back(*static_cast<quint64 *>(data));
        else if (data)
            ids = *static_cast<std::vector<quint64> *>(data);
        notices.push_back({code, ids});
    }
    std::vector<Notice> notices;
};

class SelectionSetTest : public ::testing::Test
{
protected:
    SelectionSetTest() { m_set.Attach(&m_recorder); }
    std::vector<quint64> ids() const
    {
        std::vector<quint64> out;
        m_set.ids(out);
        return out;
    }
    DLXSelectionSet m_set;
    Recorder m_recorder;
};

TEST_F(SelectionSetTest, ChangesAreAnnouncedWithTheirIds)
{
    m_set.toggle(7);
    m_set.addIds({0, 3, 5});
    m_set.toggle(7);
    m_set.removeIds({3, 99});
    m_set.remove(42); // not selected: nothing
    // After 7, then 0, 3 and 5 are added and 7 and 3 removed, 5 alone is left: 0 is not selected,
    // though its notice carries it.
    EXPECT_EQ(ids(), std::vector<quint64>{5});
    EXPECT_EQ(m_set.count(), 1);
    EXPECT_TRUE(m_set.contains(5));
    EXPECT_FALSE(m_set.contains(3));
    m_set.clear();
    m_set.clear(); // already empty: nothing
    m_set.addIds({});
    const std::vector<Notice> expected{
        {DLXSelectionSet::IdAdded, {7}},     {DLXSelectionSet::IdsAdded, {0, 3, 5}},
        {DLXSelectionSet::IdRemoved, {7}},   {DLXSelectionSet::IdsRemoved, {3, 99}},
        {DLXSelectionSet::AboutToClear, {}}, {DLXSelectionSet::Cleared, {}},
        {DLXSelectionSet::IdsAdded, {}}};
    EXPECT_EQ(m_recorder.notices, expected);
}

TEST_F(SelectionSetTest, IdsKeepTheirSelectionOrder)
{
    m_set.addIds({9, 2});
    m_set.toggle(4);
    m_set.addIds({1});
    EXPECT_EQ(ids(), (std::vector<quint64>{9, 2, 4, 1}));
    EXPECT_EQ(m_set.at(2), 4u);
}

// An id already selected or repeated in the vector is selected once; the notice still carries
// the vector as given.
TEST_F(SelectionSetTest, AddingSelectedOrRepeatedIdsKeepsEachOnce)
{
    m_set.toggle(4);
    m_set.addIds({4, 6, 6, 8});
    EXPECT_EQ(ids(), (std::vector<quint64>{4, 6, 8}));
    EXPECT_EQ(m_recorder.notices.back(), (Notice{DLXSelectionSet::IdsAdded, {4, 6, 6, 8}}));
    // Removing one of them leaves no trace of it, however often it was given.
    m_set.removeIds({6});
    EXPECT_FALSE(m_set.contains(6));
    m_set.toggle(6);
    EXPECT_EQ(ids(), (std::vector<quint64>{4, 8, 6}));
}

} // namespace
