#include "DLXPropertyDelegate.h"

namespace {

// A cell whose hint depends on its text and the font only: no wrapping to a width, no icon,
// check box, own font or own size.
bool hasTextOnlyHint(const QStyleOptionViewItem &option, const QModelIndex &index)
{
    return !(option.features & QStyleOptionViewItem::WrapText) &&
           index.data(Qt::DecorationRole).isNull() && index.data(Qt::CheckStateRole).isNull() &&
           index.data(Qt::FontRole).isNull() && !index.data(Qt::SizeHintRole).isValid();
}

} // namespace

QSize DLXPropertyDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    if (!hasTextOnlyHint(option, index))
        return QItemDelegate::sizeHint(option, index);
    if (option.font != m_hintFont) {
        m_textHints.clear();
        m_hintFont = option.font;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    const auto known = m_textHints.constFind(text);
    if (known != m_textHints.constEnd())
        return *known;
    const QSize hint = QItemDelegate::sizeHint(option, index);
    if (m_textHints.size() >= 50000)
        m_textHints.clear(); // bounded: a long session of distinct values starts afresh
    m_textHints.insert(text, hint);
    return hint;
}
