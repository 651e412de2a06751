/*
 * Ties the text to the viewpoint in m_viewPointId, under which commitRemark() stores it.
 */
#include "DLXViewPointRemarkEdit.h"

#include "DLXViewPointStore.h"
#include "DLXViewPointTree.h"

DLXViewPointRemarkEdit::DLXViewPointRemarkEdit(DLXViewPointStore *store, QWidget *parent)
    : QTextEdit(parent)
    , m_store(store)
{
    setEnabled(false);
}

void DLXViewPointRemarkEdit::commitRemark()
{
    if (m_viewPointId != kNone)
        m_store->setViewPointRemark(m_viewPointId, toPlainText());
}

void DLXViewPointRemarkEdit::DoViewPointChanged(GOBJECTID id, int kind)
{
    // Has to precede the new id, or the old text would be stored under the new viewpoint.
    commitRemark();
    if (kind == DLXViewPointTree::ViewPointItem) {
        setEnabled(true);
        m_viewPointId = id;
        setPlainText(m_store->viewPointRemark(id));
    } else {
        // Reset before disabling: losing focus commits again and would store the emptied text.
        m_viewPointId = kNone;
        clear();
        setEnabled(false);
    }
}

void DLXViewPointRemarkEdit::focusOutEvent(QFocusEvent *event)
{
    commitRemark();
    QTextEdit::focusOutEvent(event);
}
