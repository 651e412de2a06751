#include "Utility/IdPointerMap.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>

using namespace vtutil;

namespace {

// Counts the live objects, so that a test sees which values the map destroyed.
struct Counted
{
    explicit Counted(int *alive)
        : alive(alive)
    {
        ++*alive;
    }
    ~Counted() { --*alive; }
    int *alive;
};

// The map holds exactly the reference's entries, found by look-up and by iteration.
void expectSameAs(const IdPointerMap<int *> &map, const std::map<std::uint64_t, int *> &reference)
{
    ASSERT_EQ(map.size(), reference.size());
    for (const auto &[id, value] : reference)
        ASSERT_EQ(map.value(id), value) << id;
    std::map<std::uint64_t, int *> iterated;
    for (const auto &[id, value] : map)
        EXPECT_TRUE(iterated.emplace(id, value).second) << "listed twice: " << id;
    EXPECT_EQ(iterated, reference);
}

} // namespace

// Inserts and erases against a std::map, over id sets that collide in different ways: ids that
// follow each other, ids that differ only in high bits, and ids that share their hash's low
// bits, with erasures that force entries back over the gaps they leave.
TEST(IdPointerMapTest, AgreesWithAnOrderedMapThroughInsertsAndErasures)
{
    struct IdSet
    {
        const char *name;
        std::uint64_t (*id)(int);
    };
    const IdSet idSets[] = {
        {"consecutive", [](int i) { return std::uint64_t(1000 + i); }},
        {"high bits", [](int i) { return std::uint64_t(i) << 40; }},
        {"strided", [](int i) { return std::uint64_t(i) * 4096 + 7; }},
        {"zero and all ones", [](int i) { return i % 2 ? ~std::uint64_t(i / 2) : std::uint64_t(i / 2); }},
    };
    int storage[4000];
    for (const IdSet &set : idSets) {
        SCOPED_TRACE(set.name);
        IdPointerMap<int *> map;
        std::map<std::uint64_t, int *> reference;
        std::mt19937 random(7);
        for (int round = 0; round < 6; ++round) {
            for (int i = 0; i < 4000; ++i) {
                const std::uint64_t id = set.id(int(random() % 4000));
                if (random() % 3 == 0) {
                    EXPECT_EQ(map.erase(id), reference.erase(id) == 1);
                } else {
                    int *value = &storage[random() % 4000];
                    EXPECT_EQ(map.insert(id, value), reference.emplace(id, value).second);
                }
            }
            expectSameAs(map, reference);
            for (int i = 0; i < 4000; ++i) {
                const std::uint64_t absent = set.id(4000 + i);
                ASSERT_FALSE(map.contains(absent));
            }
        }
        for (auto it = reference.begin(); it != reference.end();)
            it = random() % 2 ? reference.erase(it) : std::next(it);
        IdPointerMap<int *> shrunk;
        for (const auto &[id, value] : map) {
            if (reference.count(id))
                shrunk.insert(id, value);
        }
        expectSameAs(shrunk, reference);
    }
}

TEST(IdPointerMapTest, OwnsItsValuesAndRefusesNull)
{
    int alive = 0;
    {
        IdPointerMap<std::unique_ptr<Counted>> map;
        EXPECT_FALSE(map.insert(1, nullptr));
        EXPECT_FALSE(map.contains(1));
        for (std::uint64_t id = 1; id <= 100; ++id)
            ASSERT_TRUE(map.insert(id, std::make_unique<Counted>(&alive)));
        EXPECT_EQ(alive, 100);
        // A second value for a mapped id is dropped; the first stays.
        Counted *first = map.value(5);
        EXPECT_FALSE(map.insert(5, std::make_unique<Counted>(&alive)));
        EXPECT_EQ(map.value(5), first);
        EXPECT_EQ(alive, 100);
        // An assignment replaces the value and drops the old one.
        auto replacement = std::make_unique<Counted>(&alive);
        Counted *second = replacement.get();
        map.insertOrAssign(4, std::move(replacement));
        EXPECT_EQ(map.value(4), second);
        EXPECT_EQ(alive, 100);
        map.insertOrAssign(4, nullptr);
        EXPECT_EQ(map.value(4), second);

        std::unique_ptr<Counted> taken = map.take(5);
        EXPECT_EQ(taken.get(), first);
        EXPECT_EQ(map.value(5), nullptr);
        EXPECT_EQ(map.take(5), nullptr);
        EXPECT_EQ(alive, 100);
        taken.reset();
        EXPECT_TRUE(map.erase(6));
        EXPECT_FALSE(map.erase(6));
        EXPECT_EQ(alive, 98);
        EXPECT_EQ(map.size(), 98u);

        map.clear();
        EXPECT_EQ(alive, 0);
        EXPECT_TRUE(map.empty());
        EXPECT_EQ(map.begin(), map.end());
        EXPECT_EQ(map.value(7), nullptr);
        // Usable again after a clear.
        EXPECT_TRUE(map.insert(7, std::make_unique<Counted>(&alive)));
        EXPECT_NE(map.value(7), nullptr);
    }
    EXPECT_EQ(alive, 0);
}
