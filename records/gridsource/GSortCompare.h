// Compares two rows of a grid sort by the grid data source's sort keys.
#pragma once

#include "CSortCompareEvent.h"
#include "TVQGridSort.h"

class TVQGridDataSource;

class GSortCompare : public CSortCompareEvent
{
public:
    explicit GSortCompare(const TVQGridDataSource *source)
        : m_source(source)
    {}
    // a and b point to TVQSortRow; -1, 0 or 1 in the order the sort puts them.
    int compare(const void *a, const void *b) override;
    int compareRows(const TVQSortRow &a, const TVQSortRow &b) const;

private:
    const TVQGridDataSource *m_source;
};
