/*
 * Tests ids against the manager, which must outlive the filter; a null manager makes it exclude
 * every node.
 */
#include "DLXMeasureNodeFilter.h"

#include "DLXViewerManager.h"

DLXMeasureNodeFilter::DLXMeasureNodeFilter(const DLXViewerManager *viewerManager)
    : DLXIdNodeFilter(
          [viewerManager](quint64 id) { return viewerManager && viewerManager->isMarkupResult(id); })
{}
