#include "DLXPropertyDelegate.h"

namespace {

// A cell whose hint depends on its text, the font and, when it wraps, its width only: no icon,
// check box, own font or own size.
bool hasTextOnlyHint(const QModelIndex &index)
{
    return index.data(Qt::DecorationRole).isNull() && index.data(Qt::CheckStateRole).isNull() &&
           index.data(Qt::FontRole).isNull() && !index.data(Qt::SizeHintRole).isValid();
}

// The width a wrapping cell is measured for; -1 where the text is laid out on one line.
int wrapWidth(const QStyleOptionViewItem &option)
{
    return (option.features & QStyleOptionViewItem::WrapText) && option.rect.isValid()
               ? option.rect.width()
               : -1;
}

} // namespace

QSize DLXPropertyDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    if (!hasTextOnlyHint(index))
        return QItemDelegate::sizeHint(option, index);
    if (option.font != m_hintFont) {
        m_textHints.clear();
        m_hintFont = option.font;
    }
    const HintKey key{index.data(Qt::DisplayRole).toString(), wrapWidth(option)};
    const auto known = m_textHints.constFind(key);
    if (known != m_textHints.constEnd())
        return *known;
    const QSize hint = QItemDelegate::sizeHint(option, index);
    if (m_textHints.size() >= 50000)
        m_textHints.clear(); // bounded: a long session of distinct values starts afresh
    m_textHints.insert(key, hint);
    return hint;
}
