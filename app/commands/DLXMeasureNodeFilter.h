// The picking filter of "MeasureDelete": it sees measure marks only (the ids in the viewer
// manager's mark table).
#pragma once

#include "DLXIdNodeFilter.h"

class DLXViewerManager;

class DLXMeasureNodeFilter : public DLXIdNodeFilter
{
public:
    explicit DLXMeasureNodeFilter(const DLXViewerManager *viewerManager);
};
