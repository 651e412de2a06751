/*
 * Closes the handle in dispose() or else in the destructor; the null set by dispose() keeps the
 * second from closing it again.
 */
#include "engine/GIfcDispose.h"

GIfcDispose::~GIfcDispose()
{
    if (m_handle)
        Stepweave_CloseHandle(m_handle);
}

void GIfcDispose::dispose()
{
    if (!m_handle)
        return;
    Stepweave_CloseHandle(m_handle);
    m_handle = nullptr;
}
