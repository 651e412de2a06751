/*
 * Reads the cursor kind through data as an int; null data and other codes do nothing.
 */
#include "GSimpleViewerUIObserver.h"

#include "DLXSimpleViewer.h"

#include <CViewer.h>

void GSimpleViewerUIObserver::Update(unsigned code, void *data)
{
    if (code == vmk::CViewer::eViewerCursor && data)
        DLXSimpleViewer::setCursorShape(m_view, *static_cast<int *>(data));
}
