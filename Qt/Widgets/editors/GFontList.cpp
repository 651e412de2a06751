#include "GFontList.h"

#include "CorvaneFontFamilyDelegate.h"

#include <QAbstractItemView>
#include <QFrame>

GFontList::GFontList(QWidget *parent)
    : QFontComboBox(parent)
{
    setItemDelegate(new CorvaneFontFamilyDelegate(this));
}

void GFontList::showPopup()
{
    // The plain combo box opening: the font combo box would widen the popup for samples.
    QComboBox::showPopup();
    QAbstractItemView *list = view();
    auto *container = list ? qobject_cast<QFrame *>(list->parentWidget()) : nullptr;
    if (container && m_popupGuard == 0) {
        m_popupGuard = 1;
        if (container->minimumWidth() > width())
            container->setMinimumWidth(width());
        list->resize(width(), container->height());
        list->update();
        container->resize(width(), container->height());
        showPopup(); // placed again for its new size
    }
    m_popupGuard = 0;
}
