/*
 * Checks how the string list places, finds, sorts, refuses and deletes its entries, when it calls
 * its change hooks, and how the hashed variant's lookups differ from the plain ones. Lists are
 * filled through add(), so the sorted and duplicate settings made beforehand decide where a string
 * lands. Errors are caught and turned into a pair of message and code, which lets a test compare
 * both at once.
 */
#include "GHashedStringObjectList.h"
#include "GStringObjectList.h"
#include "PrintQt.h"
#include "StringListTestSupport.h"
#include "XKQException.h"

#include <gtest/gtest.h>

namespace {

void fill(GStringObjectList &list, const QStringList &strings)
{
    for (const QString &s : strings)
        list.add(s);
}

// Counts the change hooks, to see that brackets and nesting call them as promised.
class HookCounter : public GStringObjectList
{
public:
    int changingCalls = 0;
    int changedCalls = 0;

protected:
    void changing() override { ++changingCalls; }
    void changed() override { ++changedCalls; }
};

// When nothing is raised the result is a text of its own, so a missing exception shows up as a
// failed comparison. Exceptions of other types pass through.
template<typename Action>
std::pair<QString, int> raised(Action action)
{
    try {
        action();
    } catch (const XKQException &e) {
        return {e.message(), e.code()};
    }
    return {QStringLiteral("(nothing raised)"), 0};
}

} // namespace

TEST(GStringObjectList, DuplicatesRuleOfSortedAdds)
{
    struct Case
    {
        GStringObjectList::Duplicates mode;
        int position;
    };
    // The three B entries stand at 1 to 3. AcceptAtMatch puts the new one at 2, the middle of the
    // five, where a binary search looks first; AcceptBeforeFirst puts it at 1, ahead of its
    // equals.
    for (const Case c : {Case{GStringObjectList::AcceptAtMatch, 2},
                         Case{GStringObjectList::AcceptBeforeFirst, 1}}) {
        GStringObjectList list;
        fill(list, {"A", "B", "B", "B", "C"});
        list.setSorted(true);
        list.setDuplicates(c.mode);
        // The pointer value 1 is only a mark that tells the new B from the old ones; it is not
        // dereferenced.
        EXPECT_EQ(list.addObject("B", reinterpret_cast<void *>(1)), c.position);
        EXPECT_EQ(list.objects(c.position), reinterpret_cast<void *>(1));
        EXPECT_EQ(list.count(), 6);
    }
    GStringObjectList list;
    fill(list, {"A", "B", "B", "B", "C"});
    list.setSorted(true);
    list.setDuplicates(GStringObjectList::RaiseOnDuplicate);
    EXPECT_EQ(raised([&] { list.add("B"); }),
              std::make_pair(QStringLiteral("String list does not allow duplicates"), 0));
    EXPECT_EQ(list.count(), 5);
    // Case is ignored by default, so a lower-case b is a duplicate of B as well.
    auto *item = new GStringObjectListItem{"b", nullptr};
    EXPECT_THROW(list.addItem(item), XKQException);
    delete item; // a refused item stays with the caller
}

TEST(GStringObjectList, CaseSensitivityDecidesEquality)
{
    GStringObjectList list;
    list.setSorted(true);
    list.setDuplicates(GStringObjectList::RaiseOnDuplicate);
    list.add("abc");
    EXPECT_THROW(list.add("ABC"), XKQException);
    // The setting changes while the list is sorted, and the list must still be in an order that
    // find can search: ABC has to be found next to abc.
    list.setCaseSensitive(true);
    EXPECT_NO_THROW(list.add("ABC"));
    EXPECT_EQ(list.count(), 2);
    int index = -1;
    EXPECT_TRUE(list.find("ABC", index));
    EXPECT_EQ(list.strings(index), QStringLiteral("ABC"));
}

TEST(GStringObjectList, FindOnSmallLists)
{
    GStringObjectList list;
    int index = -1;
    // When find fails, the index is still set, to the place where the string would go: 0 in an
    // empty list, 0 for "a" before "m", 1 for "z" after it.
    EXPECT_FALSE(list.find("m", index));
    EXPECT_EQ(index, 0);
    list.add("m");
    EXPECT_FALSE(list.find("a", index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(list.find("z", index));
    EXPECT_EQ(index, 1);
}

TEST(GStringObjectList, InsertClampsAndSortedModeRefusesPlacement)
{
    GStringObjectList list;
    fill(list, {"b", "c", "d"});
    // Positions outside the list are clamped and raise nothing: -5 becomes the front and 99 the
    // end.
    list.insertObject(-5, "a", nullptr);
    list.insertObject(99, "e", nullptr);
    EXPECT_EQ(contents(list), QStringList({"a", "b", "c", "d", "e"}));

    list.setSorted(true);
    const auto sortedError =
        std::make_pair(QStringLiteral("Operation not allowed on sorted list"), 0);
    EXPECT_EQ(raised([&] { list.insert(0, "x"); }), sortedError);
    EXPECT_EQ(raised([&] { list.setString(0, "x"); }), sortedError);
    EXPECT_EQ(raised([&] { list.exchange(0, 1); }), sortedError);
    // The null item does no harm because the sorted check comes before the item is used.
    EXPECT_EQ(raised([&] { list.appendItem(nullptr); }), sortedError);
    // Objects play no part in the order and a removal cannot disturb it, so both stay allowed on a
    // sorted list.
    EXPECT_NO_THROW(list.setObject(0, &list));
    EXPECT_NO_THROW(list.remove(0));
    EXPECT_EQ(list.count(), 4);
}

TEST(GStringObjectList, SortingAndSortedMode)
{
    GStringObjectList list;
    fill(list, {"pear", "Apple", "fig", "banana"});
    list.sort(false);
    EXPECT_EQ(contents(list), QStringList({"pear", "fig", "banana", "Apple"}));
    list.setSorted(true);
    EXPECT_EQ(contents(list), QStringList({"Apple", "banana", "fig", "pear"}));
    list.add("cherry");
    EXPECT_EQ(list.strings(2), QStringLiteral("cherry"));
    list.setSorted(false);
    // "aaa" would sort before every entry, so finding it last shows that add appends again once
    // sorting is off.
    list.add("aaa");
    EXPECT_EQ(list.strings(list.count() - 1), QStringLiteral("aaa"));
}

TEST(GStringObjectList, IndexErrorsNameTheIndex)
{
    GStringObjectList list;
    fill(list, {"a", "b", "c"});
    // Index errors carry the code -1, while the sorted and duplicate errors above carry 0.
    EXPECT_EQ(raised([&] { list.objects(3); }),
              std::make_pair(QStringLiteral("List index out of bounds (3)"), -1));
    EXPECT_EQ(raised([&] { list.strings(-1); }).first,
              QStringLiteral("List index out of bounds (-1)"));
    EXPECT_THROW(list.erase(3), XKQException);
    EXPECT_EQ(list.count(), 3);
}

TEST(GStringObjectList, ClearDeletesOwnedItemsButNotObjects)
{
    int object = 5;
    GStringObjectList list;
    list.addObject("a", &object);
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(object, 5);

    GStringObjectList borrowing;
    // The item below lives on the stack, so the list must give up ownership before clear, which
    // would otherwise delete it.
    borrowing.setOwnsItems(false);
    GStringObjectListItem item{"kept", nullptr};
    borrowing.appendItem(&item);
    borrowing.clear();
    EXPECT_EQ(item.string, QStringLiteral("kept"));
}

TEST(GStringObjectList, HooksAndUpdateBracket)
{
    HookCounter list;
    list.add("a");
    EXPECT_EQ(list.changingCalls, 1);
    list.add("b");
    list.exchange(0, 1);
    // Two adds make two calls, and exchange adds two more, which gives 4.
    EXPECT_EQ(list.changingCalls, 4) << "exchange calls the hooks once per level";
    // Only the outermost bracket calls the hooks: changing at the first beginUpdate, changed at
    // the last endUpdate. The inner endUpdate therefore leaves changedCalls at 4.
    list.beginUpdate();
    list.beginUpdate();
    list.endUpdate();
    EXPECT_EQ(list.changedCalls, 4);
    list.endUpdate();
    EXPECT_EQ(list.changingCalls, 5);
    EXPECT_EQ(list.changedCalls, 5);

    // A name/value pair set to an empty value goes in one change; remove nests erase's.
    list.add("x=1");
    list.add("y=2");
    list.changingCalls = list.changedCalls = 0;
    list.setValue("x", "");
    // The index is looked up only now because removing x has moved y up by one.
    list.setValueFromIndex(list.indexOfName("y"), "");
    EXPECT_EQ(list.changingCalls, 2);
    EXPECT_EQ(list.changedCalls, 2);
    list.remove(0);
    EXPECT_EQ(list.changingCalls, 4);
}

TEST(GStringObjectList, CopyAndAssign)
{
    GStringObjectList source;
    source.setDelimiter(';');
    source.addObject("b", &source);
    source.add("a");
    const GStringObjectList copy(source);
    EXPECT_EQ(contents(copy), QStringList({"b", "a"}));
    EXPECT_EQ(copy.objects(0), &source);
    EXPECT_EQ(copy.delimiter(), ';');

    GStringObjectList sorted;
    sorted.setSorted(true);
    // The target keeps its own sorted mode, so the strings arrive in order, while the delimiter is
    // taken over from the source.
    sorted.assign(source);
    EXPECT_EQ(contents(sorted), QStringList({"a", "b"}));
    EXPECT_EQ(sorted.delimiter(), ';');

    // The source grows while it is read, so the number of strings to add must be fixed at 2
    // beforehand.
    EXPECT_EQ(source.addStrings(source), 4) << "adding a list to itself comes to an end";
    EXPECT_EQ(contents(source), QStringList({"b", "a", "b", "a"}));
}

TEST(GHashedStringObjectList, LookupsFollowCaseAndTheLastDuplicate)
{
    GStringObjectList plain;
    GHashedStringObjectList hashed;
    for (GStringObjectList *list : {&plain, static_cast<GStringObjectList *>(&hashed)})
        fill(*list, {"ABC", "x", "y", "x", "k=1", "K=2"});
    // On an unsorted plain list indexOf compares exactly, while the hashed list follows the case
    // setting, which is off at first.
    EXPECT_EQ(plain.indexOf("abc"), -1);
    EXPECT_EQ(hashed.indexOf("abc"), 0);
    EXPECT_EQ(plain.indexOf("x"), 1);
    // Among equal strings the plain list gives the first position and the hashed list the last.
    // The names k and K count as equal too, hence 4 against 5 below.
    EXPECT_EQ(hashed.indexOf("x"), 3);
    EXPECT_EQ(plain.indexOfName("k"), 4);
    EXPECT_EQ(hashed.indexOfName("k"), 5);
    hashed.remove(3);
    EXPECT_EQ(hashed.indexOf("x"), 1) << "a change rebuilds the index";
    hashed.setCaseSensitive(true);
    hashed.sort(true);
    EXPECT_EQ(hashed.indexOf("abc"), -1);
    // The sort has moved the entries, so the position is looked up and not written as a number.
    EXPECT_EQ(hashed.strings(hashed.indexOf("ABC")), QStringLiteral("ABC"));
}
