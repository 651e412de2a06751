#include "PointerIndex.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>

namespace {

// Hashes that make keys share homes and runs of slots, wrapping past the end of the array, so
// that erasing from the middle of a run must move the entries behind it.
struct SpreadHash
{
    std::size_t operator()(int key) const { return std::size_t(key); }
};
struct ClusterHash
{
    std::size_t operator()(int key) const { return std::size_t(key / 8); }
};
struct SameHash
{
    std::size_t operator()(int) const { return 7; }
};

template<class Hash>
void checkAgainstMap(unsigned seed)
{
    std::array<int, 64> values{};
    vmk::PointerIndex<int, int, Hash> index;
    std::map<int, int *> expected;
    std::mt19937 random(seed);
    for (int step = 0; step < 4000; ++step) {
        const int key = int(random() % 96);
        int *value = &values[std::size_t(random() % values.size())];
        if (random() % 3 == 0) {
            EXPECT_EQ(index.erase(key), expected.erase(key) == 1) << "step " << step;
        } else {
            const bool fresh = expected.emplace(key, value).second;
            EXPECT_EQ(index.insert(key, value), fresh) << "step " << step;
        }
        ASSERT_EQ(index.size(), expected.size());
        // Every key, listed or not, answers as the map does after every step.
        for (int k = 0; k < 96; ++k) {
            const auto found = expected.find(k);
            ASSERT_EQ(index.find(k), found == expected.end() ? nullptr : found->second)
                << "key " << k << " after step " << step;
        }
    }
}

TEST(PointerIndexTest, AnswersAsAMapThroughInsertsAndErasesWhateverTheHashesShare)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        checkAgainstMap<SpreadHash>(seed);
        checkAgainstMap<ClusterHash>(seed);
        checkAgainstMap<SameHash>(seed);
    }
}

TEST(PointerIndexTest, AKeyMovesToOneAnotherEntryHeldBefore)
{
    int a = 0, b = 0;
    vmk::PointerIndex<int, int, SameHash> index;
    ASSERT_TRUE(index.insert(1, &a));
    ASSERT_TRUE(index.insert(2, &b));
    // A listed key keeps its pointer.
    EXPECT_FALSE(index.insert(2, &a));
    EXPECT_EQ(index.find(2), &b);
    // a moves to 3, then b to a's old key 1.
    ASSERT_TRUE(index.insert(3, &a));
    ASSERT_TRUE(index.erase(1));
    ASSERT_TRUE(index.insert(1, &b));
    ASSERT_TRUE(index.erase(2));
    EXPECT_EQ(index.find(1), &b);
    EXPECT_EQ(index.find(2), nullptr);
    EXPECT_EQ(index.find(3), &a);
    EXPECT_FALSE(index.erase(2));
    index.clear();
    EXPECT_EQ(index.find(3), nullptr);
    EXPECT_EQ(index.size(), 0u);
}

} // namespace
