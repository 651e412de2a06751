#pragma once

// The compare callback of list and grid sorting: compare returns exactly -1, 0 or 1, since the
// sorting code tests for those values.
class CSortCompareEvent
{
public:
    virtual ~CSortCompareEvent() = default;
    virtual int compare(const void *a, const void *b) = 0;
};
