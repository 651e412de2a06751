#include "GSortCompare.h"

#include "TVQGridDataSource.h"

int GSortCompare::compare(const void *a, const void *b)
{
    return compareRows(*static_cast<const TVQSortRow *>(a), *static_cast<const TVQSortRow *>(b));
}

// The column sorted last ranks first; a tie falls to the column sorted before it, and a tie on
// all of them keeps the rows' order: what sorting by each column in turn, stably, gives.
int GSortCompare::compareRows(const TVQSortRow &a, const TVQSortRow &b) const
{
    const QVector<TVQSortLevel> &levels = m_source->sortState().levels;
    for (auto level = levels.crbegin(); level != levels.crend(); ++level) {
        for (int i = 0; i < level->keys.size(); ++i) {
            const TVQSortField &key = level->keys.at(i);
            const int at = level->offset + i;
            int r = compareSortKeys(key.kind, a.keys.at(at), b.keys.at(at));
            if (!key.ascending)
                r = -r;
            if (r != 0)
                return r;
            // A GUID key decides its column's sort alone (its order flag honoured).
            if (key.kind == skGuid)
                break;
        }
    }
    return 0;
}
