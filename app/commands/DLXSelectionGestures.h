// How a click and a dragged rectangle change the selection of a 3D view: shared by "Select",
// "Pan" and "Rotate".
#pragma once

#include <QtGlobal>

class DLXModelViewerUI;

class DLXSelectionGestures
{
public:
    explicit DLXSelectionGestures(bool selectableFilter = true)
        : m_selectableFilter(selectableFilter)
    {}

    // A model object, and only while the selectable filter is on.
    bool isSelectable(DLXModelViewerUI *view, quint64 id) const;
    // Empty space clears the selection; a selected element is deselected; another one is
    // selected, alone unless Ctrl is held.
    void selectAtPoint(DLXModelViewerUI *view, int x, int y, bool ctrl) const;
    // Without Ctrl the rectangle inverts the state of the selectable elements in it; with Ctrl
    // it only adds. Under 2 pixels on either axis it does nothing.
    void selectInRect(DLXModelViewerUI *view, int ax, int ay, int bx, int by, bool ctrl) const;

private:
    bool m_selectableFilter;
};
