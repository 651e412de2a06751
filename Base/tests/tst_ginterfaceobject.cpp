/*
 * Exercises reference-counted COM-style objects and the list that can hold references to them. A
 * probe object adds one interface of its own and increments an external counter when destroyed, so
 * the tests judge lifetimes by actual destruction, not by reported counts. The list tests share a
 * fixture that owns one reference to each of three probes; giving these up early shows which
 * objects the list alone keeps alive.
 */
#include "GInterfaceObject.h"
#include "GInterfaceObjectList.h"
#include "GNoRefInterfaceObject.h"
#include "PrintQt.h"

#include <gtest/gtest.h>

#include <array>

namespace {

XKQ_DECLARE_IID(iidIProbe, "{11111111-2222-3333-4444-555555555555}")

class IProbe : public IUnknown
{
public:
    virtual int value() = 0;

protected:
    // Protected and non-virtual, so nobody can delete through an IProbe pointer; the object's life
    // ends through Release.
    ~IProbe() = default;
};

// An interface object with one further interface, counting its destructions.
class Probe : public GInterfaceObject, public IProbe
{
public:
    explicit Probe(int *destroyed = nullptr)
        : m_destroyed(destroyed)
    {}
    ~Probe() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }
    // Both bases declare the IUnknown methods, so they are all routed to GInterfaceObject, and
    // either interface pointer works on the same count.
    XKQ_FORWARD_IUNKNOWN(GInterfaceObject)
    int value() override { return 7; }

protected:
    HRESULT DoQueryInterface(const IID &iid, void **out) override
    {
        // The cast to IProbe matters because the result leaves as void*: the pointer must already
        // address the IProbe part. Other ids fall through to the base class.
        if (iid == iidIProbe())
            return answerInterface(this, static_cast<IProbe *>(this), out);
        return GInterfaceObject::DoQueryInterface(iid, out);
    }

private:
    int *m_destroyed;
};

IUnknown *primary(Probe *probe)
{
    // Probe contains two IUnknown bases, so a direct conversion would be ambiguous; going through
    // GInterfaceObject picks one of them.
    return static_cast<IUnknown *>(static_cast<GInterfaceObject *>(probe));
}

} // namespace

TEST(GInterfaceObject, AddRefAndReleaseReportLifeNotCounts)
{
    int destroyed = 0;
    auto *probe = new Probe(&destroyed);
    // A new object starts without references, so three AddRef calls need three Release calls. The
    // return value is 1 while the object lives and 0 once the last reference goes, so it can't be
    // used as a count.
    EXPECT_EQ(probe->AddRef(), 1u);
    EXPECT_EQ(probe->AddRef(), 1u);
    EXPECT_EQ(probe->AddRef(), 1u);
    EXPECT_EQ(probe->Release(), 1u);
    EXPECT_EQ(probe->Release(), 1u);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(probe->Release(), 0u);
    EXPECT_EQ(destroyed, 1);
}

TEST(GInterfaceObject, QueryInterfaceSharesOneCount)
{
    int destroyed = 0;
    auto *probe = new Probe(&destroyed);
    void *out = nullptr;
    // No AddRef precedes this, so the reference taken by the query is the first one the object
    // has.
    ASSERT_EQ(primary(probe)->QueryInterface(iidIProbe(), &out), S_OK);
    auto *sub = static_cast<IProbe *>(out);
    EXPECT_EQ(sub->value(), 7);
    EXPECT_NE(static_cast<void *>(sub), static_cast<void *>(primary(probe)));

    void *unknown = nullptr;
    // COM identity requires that asking for IUnknown through any interface gives the same pointer,
    // here the primary one.
    ASSERT_EQ(sub->QueryInterface(iidIUnknown(), &unknown), S_OK);
    EXPECT_EQ(unknown, static_cast<void *>(primary(probe)));

    // Preset to a non-null address so that the failed query can be seen to clear it.
    void *none = &out;
    EXPECT_EQ(sub->QueryInterface(iidIStream(), &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);

    // No place to store the answer: refused, and no reference is taken.
    for (const IID *iid : {&iidIUnknown(), &iidIStream()})
        EXPECT_EQ(primary(probe)->QueryInterface(*iid, nullptr), E_POINTER);

    // Just the two successful queries took references, so the second Release destroys the object.
    EXPECT_EQ(sub->Release(), 1u);
    EXPECT_EQ(static_cast<IUnknown *>(unknown)->Release(), 0u);
    EXPECT_EQ(destroyed, 1);
}

TEST(GNoRefInterfaceObject, NeverCountsNorDeletes)
{
    // Lives on the stack, which works because Release doesn't delete it.
    GNoRefInterfaceObject object;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(object.AddRef(), ULONG(-1));
        EXPECT_EQ(object.Release(), ULONG(-1));
    }
    void *out = nullptr;
    EXPECT_EQ(object.QueryInterface(iidIUnknown(), &out), S_OK);
    EXPECT_EQ(out, static_cast<void *>(static_cast<IUnknown *>(&object)));
}

class InterfaceObjectList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Taken by reference so that the new pointer lands in the array and not in a loop copy.
        for (Probe *&probe : m_probes) {
            probe = new Probe(&m_destroyed);
            probe->AddRef(); // the test's own reference
        }
    }
    void TearDown() override
    {
        for (Probe *probe : m_probes) {
            // Entries are null once destroyedAfterOwnRelease has run; releasing them again would
            // touch references the test no longer owns.
            if (probe)
                probe->Release();
        }
    }
    // Gives back the test's own references: only objects the list does not hold then die.
    int destroyedAfterOwnRelease()
    {
        for (Probe *&probe : m_probes) {
            probe->Release();
            probe = nullptr;
        }
        return m_destroyed;
    }

    std::array<Probe *, 3> m_probes{};
    int m_destroyed = 0;
};

TEST_F(InterfaceObjectList, OwningListHoldsAReferenceUntilItemsLeave)
{
    int destroyed = 0;
    {
        GInterfaceObjectList<Probe *> list;
        for (Probe *probe : m_probes)
            list.add(probe);
        // A null entry is stored and counted like the others, and destroying the list has to cope
        // with it.
        list.add(nullptr);
        EXPECT_EQ(list.count(), 4);
        EXPECT_EQ(destroyedAfterOwnRelease(), 0);
        // The list held the last reference to this probe, so it dies at once; the other two follow
        // when the list leaves its scope, which makes 3.
        list.removeAt(0);
        EXPECT_EQ(m_destroyed, 1);
        destroyed = m_destroyed;
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(m_destroyed, 3);
}

TEST_F(InterfaceObjectList, NonOwningListLeavesCountsAlone)
{
    GInterfaceObjectList<Probe *> list(false);
    for (Probe *probe : m_probes)
        list.add(probe);
    // Each probe has just the fixture's reference, so a single stray Release while replacing or
    // clearing would destroy it and raise the counter.
    list.setItem(0, m_probes[1]);
    list.clear();
    EXPECT_EQ(m_destroyed, 0);
}

TEST_F(InterfaceObjectList, PositionsAndErrors)
{
    GInterfaceObjectList<Probe *> list;
    list.add(m_probes[0]);
    list.add(m_probes[1]);
    list.add(m_probes[0]);
    // With probes written as indexes, the list is now 2, 0, 1, 0; removing probe 0 leaves 2, 1, 0,
    // so its next occurrence is at 2.
    list.insert(0, m_probes[2]);
    EXPECT_EQ(list.indexOf(m_probes[0]), 1);
    EXPECT_EQ(list.remove(m_probes[0]), 1);
    EXPECT_EQ(list.indexOf(m_probes[0]), 2) << "only the first occurrence goes";
    EXPECT_EQ(list.remove(nullptr), -1);
    for (int bad : {-1, list.count()}) {
        try {
            list.item(bad);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const XKQException &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Access index out of bounds"));
            EXPECT_EQ(e.code(), -1);
        }
    }
    // Unlike item, removeAt ignores a position outside the list: no exception, and the count stays
    // 3.
    list.removeAt(list.count());
    EXPECT_EQ(list.count(), 3);

    // A position outside the list inserts at the nearer end, never outside the storage.
    list.insert(-5, m_probes[1]);
    EXPECT_EQ(list.indexOf(m_probes[1]), 0);
    // With four entries this asks for position 11, and the null is appended at index 4.
    list.insert(list.count() + 7, nullptr);
    EXPECT_EQ(list.count(), 5);
    EXPECT_EQ(list.item(4), nullptr);
}
