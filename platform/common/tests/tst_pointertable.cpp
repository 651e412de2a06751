#include <CRefPtr.h>
#include <CReferenced.h>
#include <PointerTable.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

using Key = std::uint64_t;

// Homes that make keys share slots and runs, so that erasing from the middle of a run must move
// the entries behind it, and some where the runs wrap past the end of the array.
struct IdentityHash
{
    std::size_t operator()(Key key) const { return std::size_t(key); }
};
struct ClusterHash
{
    std::size_t operator()(Key key) const { return std::size_t(key / 8); }
};
struct SameHash
{
    std::size_t operator()(Key) const { return 7; }
};
struct LastSlotsHome
{
    std::size_t operator()(Key key, unsigned bits) const
    {
        return (std::size_t(1) << bits) - 1 - std::size_t(key % 4);
    }
};

template<class Home>
using IntTable = vmk::PointerTable<Key, int *, Home>;
using Reference = std::map<Key, int *>;

// The table holds exactly the reference's entries, found by look-up and by iteration.
template<class Home>
void expectSameAs(const IntTable<Home> &table, const Reference &reference)
{
    ASSERT_EQ(table.size(), reference.size());
    for (const auto &[key, value] : reference)
        ASSERT_EQ(table.value(key), value) << key;
    Reference iterated;
    for (const auto &[key, value] : table)
        EXPECT_TRUE(iterated.emplace(key, value).second) << "listed twice: " << key;
    EXPECT_EQ(iterated, reference);
}

struct KeySet
{
    const char *name;
    Key (*key)(int);
};
// Keys that follow each other, that differ only in high bits, that share their low bits, and
// the extremes.
const KeySet kKeySets[] = {
    {"consecutive", [](int i) { return Key(1000 + i); }},
    {"high bits", [](int i) { return Key(i) << 40; }},
    {"strided", [](int i) { return Key(i) * 4096 + 7; }},
    {"zero and all ones", [](int i) { return i % 2 ? ~Key(i / 2) : Key(i / 2); }},
};

// Inserts, assignments and erasures against a std::map, growing the table from empty through
// several sizes; the keys of the second half of the key space are never listed.
template<class Home>
void checkAgainstMap(const KeySet &keys, unsigned seed)
{
    constexpr int kListable = 400;
    static int storage[64];
    IntTable<Home> table;
    Reference reference;
    std::mt19937 random(seed);
    for (int step = 1; step <= 6000; ++step) {
        const Key key = keys.key(int(random() % kListable));
        int *value = &storage[random() % 64];
        switch (random() % 6) {
        case 0:
        case 1:
            ASSERT_EQ(table.erase(key), reference.erase(key) == 1) << "step " << step;
            break;
        case 2:
            table.insertOrAssign(key, value);
            reference[key] = value;
            break;
        default:
            ASSERT_EQ(table.insert(key, value), reference.emplace(key, value).second)
                << "step " << step;
        }
        ASSERT_EQ(table.size(), reference.size()) << "step " << step;
        if (step % 50 != 0)
            continue;
        SCOPED_TRACE(step);
        expectSameAs(table, reference);
        for (int i = 0; i < kListable; ++i)
            ASSERT_FALSE(table.contains(keys.key(kListable + i)));
    }
    // A table built from another's iteration.
    for (auto it = reference.begin(); it != reference.end();)
        it = random() % 2 ? reference.erase(it) : std::next(it);
    IntTable<Home> kept;
    for (const auto &[key, value] : table) {
        if (reference.count(key))
            kept.insert(key, value);
    }
    expectSameAs(kept, reference);
}

template<class Home>
void checkAgainstMapOverKeySets(const char *homes)
{
    SCOPED_TRACE(homes);
    for (const KeySet &keys : kKeySets) {
        SCOPED_TRACE(keys.name);
        for (unsigned seed : {1u, 2u})
            checkAgainstMap<Home>(keys, seed);
    }
}

TEST(PointerTableTest, AgreesWithAnOrderedMapWhateverTheKeysShare)
{
    checkAgainstMapOverKeySets<vmk::NeighbourIdHome>("neighbour ids");
    checkAgainstMapOverKeySets<vmk::ScatteredHome<IdentityHash>>("scattered");
    checkAgainstMapOverKeySets<vmk::ScatteredHome<ClusterHash>>("clustered");
    checkAgainstMapOverKeySets<vmk::ScatteredHome<SameHash>>("one home");
    checkAgainstMapOverKeySets<LastSlotsHome>("wrapping past the end");
}

// The draw list moves a batch from one key to another that may have been held before.
TEST(PointerTableTest, AKeyMovesToOneAnotherEntryHeldBefore)
{
    int a = 0, b = 0;
    IntTable<vmk::ScatteredHome<SameHash>> table;
    ASSERT_TRUE(table.insert(1, &a));
    ASSERT_TRUE(table.insert(2, &b));
    // A listed key keeps its pointer.
    EXPECT_FALSE(table.insert(2, &a));
    EXPECT_EQ(table.value(2), &b);
    // a moves to 3, then b to a's old key 1.
    ASSERT_TRUE(table.insert(3, &a));
    ASSERT_TRUE(table.erase(1));
    ASSERT_TRUE(table.insert(1, &b));
    ASSERT_TRUE(table.erase(2));
    EXPECT_EQ(table.value(1), &b);
    EXPECT_EQ(table.value(2), nullptr);
    EXPECT_EQ(table.value(3), &a);
    EXPECT_FALSE(table.erase(2));
    table.clear();
    EXPECT_EQ(table.value(3), nullptr);
    EXPECT_EQ(table.size(), 0u);
}

// The 3D view walks its element ids, which come one after another, in order: each aligned run of
// such ids must share one run of slots, so that the walk reads the array in order.
TEST(PointerTableTest, NeighbouringIdsShareNeighbouringSlots)
{
    int value = 0;
    for (Key base : {Key(0), Key(1) << 20, Key(7) << 50}) {
        SCOPED_TRACE(base);
        vmk::IdPointerTable<int *> table;
        for (Key id = base; id < base + 64; ++id)
            ASSERT_TRUE(table.insert(id, &value));
        std::vector<Key> walked;
        for (const auto &[id, pointer] : table)
            walked.push_back(id);
        ASSERT_EQ(walked.size(), 64u);
        for (std::size_t i = 0; i < walked.size(); ++i)
            EXPECT_EQ(walked[i] / 8, walked[i - i % 8] / 8) << "at " << i;
    }
}

// Counts the live objects, so that a test sees which values the table destroyed.
struct Tracked : vmk::CReferenced
{
    explicit Tracked(int *alive)
        : alive(alive)
    {
        ++*alive;
    }
    ~Tracked() override { --*alive; }
    int *alive;
};

TEST(PointerTableTest, OwnsItsValuesAndRefusesNull)
{
    int alive = 0;
    {
        vmk::IdPointerTable<std::unique_ptr<Tracked>> table;
        EXPECT_FALSE(table.insert(1, nullptr));
        EXPECT_FALSE(table.contains(1));
        for (Key id = 1; id <= 100; ++id)
            ASSERT_TRUE(table.insert(id, std::make_unique<Tracked>(&alive)));
        EXPECT_EQ(alive, 100);
        // A second value for a listed id is dropped; the first stays.
        Tracked *first = table.value(5);
        EXPECT_FALSE(table.insert(5, std::make_unique<Tracked>(&alive)));
        EXPECT_EQ(table.value(5), first);
        EXPECT_EQ(alive, 100);
        // An assignment replaces the value and drops the old one.
        auto replacement = std::make_unique<Tracked>(&alive);
        Tracked *second = replacement.get();
        table.insertOrAssign(4, std::move(replacement));
        EXPECT_EQ(table.value(4), second);
        EXPECT_EQ(alive, 100);
        table.insertOrAssign(4, nullptr);
        EXPECT_EQ(table.value(4), second);

        std::unique_ptr<Tracked> taken = table.take(5);
        EXPECT_EQ(taken.get(), first);
        EXPECT_EQ(table.value(5), nullptr);
        EXPECT_EQ(table.take(5), nullptr);
        EXPECT_EQ(alive, 100);
        taken.reset();
        EXPECT_TRUE(table.erase(6));
        EXPECT_FALSE(table.erase(6));
        EXPECT_EQ(alive, 98);
        EXPECT_EQ(table.size(), 98u);

        table.clear();
        EXPECT_EQ(alive, 0);
        EXPECT_TRUE(table.empty());
        EXPECT_EQ(table.begin(), table.end());
        EXPECT_EQ(table.value(7), nullptr);
        // Usable again after a clear.
        EXPECT_TRUE(table.insert(7, std::make_unique<Tracked>(&alive)));
        EXPECT_NE(table.value(7), nullptr);
    }
    EXPECT_EQ(alive, 0);
}

// A shared value: the table holds one reference while the entry is listed, through the moves
// of erasures and growth, and gives it back when the entry goes.
TEST(PointerTableTest, HoldsOneReferenceOfASharedValue)
{
    int alive = 0;
    vmk::CRefPtr<Tracked> shared(new Tracked(&alive));
    {
        vmk::PointerTable<Key, vmk::CRefPtr<Tracked>, vmk::ScatteredHome<SameHash>> table;
        for (Key id = 0; id < 40; ++id)
            ASSERT_TRUE(table.insert(id, shared));
        EXPECT_EQ(shared->RefCount(), 41);
        for (Key id = 0; id < 40; id += 2)
            ASSERT_TRUE(table.erase(id));
        EXPECT_EQ(shared->RefCount(), 21);
        EXPECT_FALSE(table.insert(1, shared));
        EXPECT_EQ(shared->RefCount(), 21);
        const vmk::CRefPtr<Tracked> taken = table.take(1);
        EXPECT_EQ(taken.get(), shared.get());
        EXPECT_EQ(shared->RefCount(), 21);
        EXPECT_EQ(table.value(3), shared.get());
    }
    EXPECT_EQ(shared->RefCount(), 1);
    shared = vmk::CRefPtr<Tracked>();
    EXPECT_EQ(alive, 0);
}

} // namespace
