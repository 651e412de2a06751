/*
 * Keeps strings with their attached objects as separately allocated records and edits them between
 * calls to changing() and changed(). The add methods ask insertionIndex for a position, which is
 * the end of an unsorted list or the result of a binary search in a sorted one, and then go
 * through insertItem. Methods that would put a string at a position of the caller's choice refuse
 * a sorted list, because find relies on ascending order under compareStrings. Sorting exchanges
 * record pointers, so strings and objects stay together.
 */
#include "GStringObjectList.h"

#include "CSortCompareEvent.h"
#include "GStringObjectListCompareEvent.h"
#include "XKQException.h"
#include "XKQTr.h"

#include <algorithm>
#include <utility>

GStringObjectList::GStringObjectList() = default;

// Clones the records but shares the object pointers. m_ownsItems is not taken over and stays true,
// because the clones belong to the new list whatever the source does with its own.
GStringObjectList::GStringObjectList(const GStringObjectList &other)
    : m_caseSensitive(other.m_caseSensitive)
    , m_sorted(other.m_sorted)
    , m_duplicates(other.m_duplicates)
    , m_text(other.m_text)
    , m_updateCount(other.m_updateCount)
{
    m_items.reserve(other.m_items.size());
    for (const GStringObjectListItem *item : other.m_items)
        m_items.push_back(new GStringObjectListItem{item->string, item->object});
}

GStringObjectList::~GStringObjectList()
{
    for (GStringObjectListItem *item : m_items)
        deleteItem(item);
}

void GStringObjectList::deleteItem(GStringObjectListItem *item) const
{
    if (m_ownsItems)
        delete item;
}

void GStringObjectList::checkNotSorted() const
{
    if (m_sorted)
        raiseXKQException(XKQ::tr("Operation not allowed on sorted list"), 0);
}

void GStringObjectList::checkIndex(int index) const
{
    if (index < 0 || index >= count())
        raiseXKQExceptionFmt(XKQ::tr("List index out of bounds (%d)"), index, -1);
}

// Unsorted lists take new strings at the end and skip the duplicates rule. In a sorted list a
// match raises under RaiseOnDuplicate; in the other modes the new string goes in at the position
// find reports.
int GStringObjectList::insertionIndex(const QString &s) const
{
    if (!m_sorted)
        return count();
    int index = 0;
    if (find(s, index) && m_duplicates == RaiseOnDuplicate)
        raiseXKQException(XKQ::tr("String list does not allow duplicates"), 0);
    return index;
}

int GStringObjectList::addItem(GStringObjectListItem *item)
{
    // This may raise before the item is stored, in which case the caller still owns it.
    const int index = insertionIndex(item->string);
    insertItem(index, item);
    return index;
}

int GStringObjectList::add(const QString &s)
{
    return addObject(s, nullptr);
}

int GStringObjectList::addObject(const QString &s, void *object)
{
    const int index = insertionIndex(s);
    insertItem(index, s, object);
    return index;
}

int GStringObjectList::addStrings(const GStringObjectList &other)
{
    // Adding a list to itself works from a copy, so the additions come to an end.
    if (&other == this)
        return addStrings(GStringObjectList(other));
    updating([&] {
        for (int i = 0; i < other.count(); ++i)
            addObject(other.m_items[size_t(i)]->string, other.m_items[size_t(i)]->object);
    });
    return count();
}

void GStringObjectList::insert(int index, const QString &s)
{
    insertObject(index, s, nullptr);
}

void GStringObjectList::insertObject(int index, const QString &s, void *object)
{
    checkNotSorted();
    insertItem(std::clamp(index, 0, count()), s, object);
}

void GStringObjectList::insertItem(int index, GStringObjectListItem *item)
{
    changing();
    // An index outside the list means the end.
    const auto at = index < 0 || index > count() ? m_items.end() : m_items.begin() + index;
    m_items.insert(at, item);
    changed();
}

void GStringObjectList::insertItem(int index, const QString &s, void *object)
{
    // Until the list holds the record it belongs to this method, so a failed insertion, for
    // instance when the vector cannot grow, must free it.
    auto *item = new GStringObjectListItem{s, object};
    try {
        insertItem(index, item);
    } catch (...) {
        delete item;
        throw;
    }
}

// Binary search that needs ascending order under compareStrings. On a miss, index is where s would
// have to go. On a match, lo = mid ends the loop at once, while AcceptBeforeFirst keeps searching
// left for the first equal string: for "b" in b, b, b the result is 1 in the other modes and 0 in
// that one.
bool GStringObjectList::find(const QString &s, int &index) const
{
    int lo = 0;
    int hi = count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) >> 1;
        const int c = compareStrings(m_items[size_t(mid)]->string, s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                if (m_duplicates != AcceptBeforeFirst)
                    lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

int GStringObjectList::indexOfObject(void *object) const
{
    const auto it =
        std::find_if(m_items.begin(), m_items.end(),
                     [object](const GStringObjectListItem *i) { return i->object == object; });
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

int GStringObjectList::indexOf(const QString &s) const
{
    // A linear, exact comparison that uses neither the case setting nor the sort order, unlike
    // find.
    const auto it = std::find_if(m_items.begin(), m_items.end(),
                                 [&s](const GStringObjectListItem *i) { return i->string == s; });
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

void GStringObjectList::setString(int index, const QString &s)
{
    // A new string at a fixed position could break the order find depends on. setObject has no
    // such check, as objects play no part in the order.
    checkNotSorted();
    checkIndex(index);
    changing();
    m_items[size_t(index)]->string = s;
    changed();
}

void GStringObjectList::put(int index, const QString &s)
{
    setString(index, s);
}

void *GStringObjectList::objects(int index) const
{
    checkIndex(index);
    return m_items[size_t(index)]->object;
}

void GStringObjectList::setObject(int index, void *object)
{
    checkIndex(index);
    changing();
    m_items[size_t(index)]->object = object;
    changed();
}

void GStringObjectList::clear()
{
    changing();
    for (GStringObjectListItem *item : m_items)
        deleteItem(item);
    m_items.clear();
    changed();
}

int GStringObjectList::count() const
{
    return int(m_items.size());
}

int GStringObjectList::size() const
{
    return count();
}

void GStringObjectList::appendItem(GStringObjectListItem *item)
{
    checkNotSorted();
    changing();
    m_items.push_back(item);
    changed();
}

void GStringObjectList::appendItems(const std::vector<GStringObjectListItem *> &items)
{
    checkNotSorted();
    // The whole batch is announced once, not item by item.
    changing();
    m_items.insert(m_items.end(), items.begin(), items.end());
    changed();
}

void GStringObjectList::pushItem(GStringObjectListItem *item)
{
    appendItem(item);
}

void GStringObjectList::remove(int index)
{
    // erase announces the change as well, so the hooks run nested here, as they do in exchange. An
    // override of changing() or changed() must cope with repeated calls.
    changing();
    erase(index);
    changed();
}

// Positions outside the list are refused rather than trusted.
void GStringObjectList::removeAt(int index)
{
    checkIndex(index);
    // Sends no notification itself; erase wraps it in the hooks.
    deleteItem(m_items[size_t(index)]);
    m_items.erase(m_items.begin() + index);
}

void GStringObjectList::erase(int index)
{
    changing();
    removeAt(index);
    changed();
}

void GStringObjectList::exchange(int index1, int index2)
{
    checkNotSorted();
    changing();
    exchangeItems(index1, index2);
    changed();
}

void GStringObjectList::exchangeItems(int index1, int index2)
{
    checkNotSorted();
    checkIndex(index1);
    checkIndex(index2);
    changing();
    std::swap(m_items[size_t(index1)], m_items[size_t(index2)]);
    changed();
}

void GStringObjectList::sort(bool ascending)
{
    GStringObjectListCompareEvent event(this);
    customSort(&event, ascending);
}

// The callback receives pointers to GStringObjectListItem records, not to strings.
void GStringObjectList::customSort(CSortCompareEvent *compare, bool ascending)
{
    changing();
    if (count() >= 2)
        quickSort(compare, 0, count() - 1, ascending);
    changed();
}

void GStringObjectList::quickSort(CSortCompareEvent *compare, int left, int right, bool ascending)
{
    // A descending sort swaps the meaning of the two results: i then moves past items that compare
    // as 1 against the pivot.
    const int before = ascending ? -1 : 1;
    do {
        int i = left;
        int j = right;
        // The pivot is held as a record pointer, not an index, so it stays the same record while
        // the slots are swapped. Equal items may change their relative order.
        const GStringObjectListItem *pivot = m_items[size_t((left + right) / 2)];
        do {
            while (compare->compare(m_items[size_t(i)], pivot) == before)
                ++i;
            while (compare->compare(m_items[size_t(j)], pivot) == -before)
                --j;
            if (i <= j) {
                std::swap(m_items[size_t(i)], m_items[size_t(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        // The left part is sorted by recursion and the right part by the next pass of the loop.
        // For 3, 1, 2 the first pass gives 1, 3, 2 and the next, over the last two, 1, 2, 3.
        if (left < j)
            quickSort(compare, left, j, ascending);
        left = i;
    } while (left < right);
}

int GStringObjectList::compareStrings(const QString &a, const QString &b) const
{
    if (m_caseSensitive)
        return QString::localeAwareCompare(a, b);
    return QString::localeAwareCompare(a.toUpper(), b.toUpper());
}

void GStringObjectList::setCaseSensitive(bool caseSensitive)
{
    const bool differs = caseSensitive != m_caseSensitive;
    // Set before the sort, so that compareStrings already follows the new rule. Without sorting
    // again, find would search an order that no longer holds.
    m_caseSensitive = caseSensitive;
    if (differs && m_sorted)
        sort(true);
}

void GStringObjectList::setSorted(bool sorted)
{
    if (sorted == m_sorted)
        return;
    // The order is established before the flag promises it. Switching the mode off leaves the
    // items where they are.
    if (sorted)
        sort(true);
    m_sorted = sorted;
}

void GStringObjectList::beginUpdate()
{
    // Only the outermost of nested brackets calls the hooks here. Edits made inside still call
    // them on their own.
    if (m_updateCount == 0)
        changing();
    ++m_updateCount;
}

void GStringObjectList::endUpdate()
{
    if (--m_updateCount == 0)
        changed();
}

void GStringObjectList::setUpdateState(bool updating)
{
    // Calls the hooks directly and leaves the update count alone.
    if (updating)
        changing();
    else
        changed();
}

void GStringObjectList::assign(const GStringObjectList &other)
{
    // Clearing first would destroy the source if it were this list.
    if (&other == this)
        return;
    updating([&] {
        clear();
        // Text settings come along, but sorting, case and duplicate rules stay this list's own; a
        // sorted target puts the strings in its own order.
        m_text = other.m_text;
        addStrings(other);
    });
}

const QString &GStringObjectList::strings(int index) const
{
    checkIndex(index);
    return m_items[size_t(index)]->string;
}

QString GStringObjectList::stringAt(int index) const
{
    return strings(index);
}

GStringObjectListItem *&GStringObjectList::itemAt(int index)
{
    checkIndex(index);
    return m_items[size_t(index)];
}

void GStringObjectList::setItem(int index, GStringObjectListItem *item)
{
    checkNotSorted();
    checkIndex(index);
    if (m_items[size_t(index)])
        deleteItem(m_items[size_t(index)]);
    changing();
    m_items[size_t(index)] = item;
    changed();
}
