/*
 * Turns clicks and rectangles into changes of the view's selection set, passing picked ids through
 * isSelectable first. Both gestures clear the selection when nothing is hit, even with Ctrl held.
 */
#include "DLXSelectionGestures.h"

#include "DLXModelViewerUI.h"
#include "DLXSelectionSet.h"

#include <CViewer.h>

#include <cstdlib>
#include <set>
#include <vector>

bool DLXSelectionGestures::isSelectable(DLXModelViewerUI *view, quint64 id) const
{
    return m_selectableFilter && view->isModelObject(id);
}

void DLXSelectionGestures::selectAtPoint(DLXModelViewerUI *view, int x, int y, bool ctrl) const
{
    DLXSelectionSet *selection = view->selectionSet();
    const quint64 id = view->pickObjectId(x, y, m_selectableFilter);
    if (id == 0) {
        selection->clear();
        return;
    }
    // An unselectable hit leaves the selection as it was, unlike empty space.
    if (!isSelectable(view, id))
        return;
    if (selection->contains(id)) {
        selection->remove(id);
        return;
    }
    if (!ctrl)
        selection->clear();
    // The id is known to be unselected here, so the toggle adds it.
    selection->toggle(id);
}

void DLXSelectionGestures::selectInRect(DLXModelViewerUI *view, int ax, int ay, int bx, int by,
                                        bool ctrl) const
{
    if (std::abs(ax - bx) < 2 || std::abs(ay - by) < 2)
        return;
    vmk::CViewer *viewer = view->viewer();
    viewer->LockAll();
    std::set<quint64> picked;
    view->pickObjectsInRect(ax, ay, bx, by, picked);
    DLXSelectionSet *selection = view->selectionSet();
    if (picked.empty()) {
        selection->clear();
    } else {
        // Changes are gathered against the old selection and applied afterwards. With 1 and 2
        // selected and 2 and 3 in the rectangle, the result is 1 and 3, or 1, 2 and 3 with Ctrl.
        std::vector<quint64> added, removed;
        for (const quint64 id : picked) {
            if (!isSelectable(view, id))
                continue;
            if (!selection->contains(id))
                added.push_back(id);
            else if (!ctrl)
                removed.push_back(id);
        }
        if (!removed.empty())
            selection->removeIds(removed);
        if (!added.empty())
            selection->addIds(added);
    }
    viewer->UnlockAll();
}
