/*
 * Forwards the integer behind a cursor notification; a null pointer is passed over.
 */
#include "G3DSliceViewerUIObserver.h"

#include "DLX3DSliceViewer.h"

#include <CViewer.h>

void G3DSliceViewerUIObserver::Update(unsigned code, void *data)
{
    if (code == vmk::CViewer::eViewerCursor && data)
        m_view->setCursorShape(*static_cast<int *>(data));
}
