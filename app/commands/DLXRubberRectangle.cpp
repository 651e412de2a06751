/*
 * Owns one rubber-band node: create puts it hidden under the scene root, stretch moves its corners
 * without showing it, and setVisible shows it. The viewer passed to create must outlive later
 * stretch calls.
 */
#include "DLXRubberRectangle.h"

#include <CGroupNodeBase.h>
#include <CScene.h>
#include <CViewer.h>
#include <CViewport.h>

void DLXRubberRectangle::create(vmk::CViewer *viewer, bool temporary)
{
    // Without this, a second create would leave the former rectangle in the scene.
    remove();
    m_viewer = viewer;
    m_rect = new vmk::CRubberRect;
    m_rect->SetVisible(false);
    if (temporary)
        m_rect->SetTempNodeType(1);
    viewer->Scene()->GetRootNode()->AddChild(m_rect.get());
}

bool DLXRubberRectangle::stretch(int x1, int y1, int x2, int y2)
{
    if (!m_rect)
        return false;
    const vmk::CViewport *viewport = m_viewer->ActiveViewport();
    double lx1 = 0, ly1 = 0, lx2 = 0, ly2 = 0;
    viewport->ScreenToLocal(x1, y1, lx1, ly1);
    viewport->ScreenToLocal(x2, y2, lx2, ly2);
    m_rect->Update(vmk::CVec2f(float(lx1), float(ly1)), vmk::CVec2f(float(lx2), float(ly2)));
    return true;
}

bool DLXRubberRectangle::setVisible(bool visible)
{
    // Answering false for an unchanged state lets callers skip a redraw.
    if (!m_rect || m_rect->IsVisible() == visible)
        return false;
    m_rect->SetVisible(visible);
    return true;
}

bool DLXRubberRectangle::isVisible() const
{
    return m_rect && m_rect->IsVisible();
}

// The node leaves whatever group holds it: the scene may have been emptied meanwhile.
void DLXRubberRectangle::remove()
{
    if (!m_rect)
        return;
    if (vmk::CGroupNodeBase *parent = m_rect->GetParent())
        parent->RemoveChild(m_rect.get());
    // Released last, because the parent still needs the pointer to find the child.
    m_rect = nullptr;
}
