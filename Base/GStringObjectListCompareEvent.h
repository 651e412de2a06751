#pragma once

#include "CSortCompareEvent.h"

class GStringObjectList;

// Applies a string list's own comparison to two of its items, answering exactly -1, 0 or 1.
class GStringObjectListCompareEvent : public CSortCompareEvent
{
public:
    explicit GStringObjectListCompareEvent(const GStringObjectList *list)
        : m_list(list)
    {}
    int compare(const void *a, const void *b) override;

private:
    const GStringObjectList *m_list;
};
