/*
 * Paints one table cell at a time, choosing the drawing route from the type of the display value.
 * paint sends booleans, line widths, formatted doubles, colours, images and special text kinds to
 * their own painters; other values go to paintOrdinary. Routes that show plain text meet in
 * drawCellText, which settles insets and colours and hands over to drawText for wrapping, eliding
 * and drawing. Text heights and finished layouts are kept in member caches, so repainting an
 * unchanged cell skips measuring. The elision helpers share the member m_textLayout, which
 * drawText must load with the text and font before calling them.
 */
#include "CorvaneAbstractItemView.h"
#include "CorvaneCellButtonOptions.h"
#include "CorvaneDefaultItemDelegate.h"
#include "CorvaneDiaDrawSymbol.h"
#include "CorvaneMeterDrawSymbol.h"
#include "RtfDocumentCache.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QIcon>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QTextDocument>
#include <QTextLayout>

namespace {

const QWidget *widgetOf(const QStyleOptionViewItem &option)
{
    return option.widget;
}

// An option without a widget falls back to the application style, so the painters can call the
// result without a null check.
QStyle *styleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// Integral and floating value types (QMetaType ids 2-6, 32-38 and 40).
bool isNumericType(int type)
{
    // The ids have a gap: 39 is a pointer type, so SChar (40) needs its own test. Bool (1) lies
    // outside the ranges and does not count as a number.
    return (type >= QMetaType::Int && type <= QMetaType::Double) ||
           (type >= QMetaType::Long && type <= QMetaType::Float) || type == QMetaType::SChar;
}

// The text of an ordinary cell: the value's own text, dates without time, no "0" for a null
// number.
QString displayTextOf(const QVariant &value)
{
    if (value.userType() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    if (value.isNull() && isNumericType(value.userType()))
        return QString();
    return value.toString();
}

// Text insets of role 262: horizontal in bits 16 to 23, vertical in bits 0 to 7 (as sizing
// reads them).
QRect insetBy(const QRect &rect, const QModelIndex &index)
{
    // A packed value of 0x00080002 gives h = 8 and v = 2, so a 100 x 20 rectangle shrinks to 84 x
    // 16. A cell without the role yields 0 and keeps its rectangle.
    const int packed = index.data(CorvaneDefaultItemDelegate::InnerMarginRole).toInt();
    const int h = (packed >> 16) & 0xFF;
    const int v = packed & 0xFF;
    return rect.adjusted(h, v, -h, -v);
}

// Lays the text out at the line width; the size includes each line's leading when the view
// asks for it (as the automatic row heights measure it).
QSizeF layOutLines(QTextLayout &layout, int lineWidth, bool includeLeading)
{
    qreal height = 0;
    qreal widthUsed = 0;
    // beginLayout drops the lines of an earlier pass, which lets drawText run the same layout
    // again after replacing its text with the elided one.
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(includeLeading);
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, height));
        height += line.height();
        // The natural width can exceed lineWidth when a line has no place to break; drawText
        // compares the two to decide whether it has to elide.
        widthUsed = qMax(widthUsed, line.naturalTextWidth());
    }
    layout.endLayout();
    return QSizeF(widthUsed, height);
}

} // namespace

// Dispatches on the value's type. The signals are queries: the local passed along is preset to "no
// answer" (empty text, gdtNone) and is read back straight after the emit, so a slot has to fill it
// in synchronously. An Int that is no line width and a Double without a formatted text leave the
// switch and are painted as ordinary cells, without asking for an index data type.
void CorvaneDefaultItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    // Signals are non-const members while paint is const, hence the cast; it serves only the emits
    // below.
    auto *self = const_cast<CorvaneDefaultItemDelegate *>(this);
    const QVariant value = index.data(Qt::DisplayRole);
    m_editingIndex = index;
    bool readOnly = false;
    switch (value.userType()) {
    case QMetaType::Bool:
        paintCheckBox(painter, option, index, value);
        return;
    case QMetaType::Int:
        if (dataType(dataIndex(index), readOnly) == gdtLineWidth) {
            paintLineSample(painter, option, index, value.toInt());
            return;
        }
        break;
    case QMetaType::Double: {
        QString text;
        emit self->onQueryFloatOrDoubleViewFormat(index, text);
        if (!text.isEmpty()) {
            paintNumber(painter, option, index, text);
            return;
        }
        break;
    }
    case QMetaType::QColor:
        paintSwatch(painter, option, index, value.value<QColor>());
        return;
    case QMetaType::QImage:
        paintImage(painter, option, index, value.value<QImage>());
        return;
    default: {
        GDataType kind = gdtNone;
        emit self->onQueryIndexDataType(index, kind);
        // Only kinds in this range go to paintSpecial. Its switch treats whatever is not link, RTF
        // or bar grade as meter text, so a kind added inside the range lands there until it gets a
        // case of its own.
        if (int(kind) >= LinkDisplay && int(kind) <= UnitDisplay) {
            paintSpecial(painter, option, index, value, kind);
            return;
        }
    }
    }
    paintOrdinary(painter, option, index, value);
}

// Draws the indicator directly instead of laying out text. Background and focus frame use the
// untouched option, while the indicator gets a copy with its own state and rectangle.
void CorvaneDefaultItemDelegate::paintCheckBox(QPainter *painter,
                                               const QStyleOptionViewItem &option,
                                               const QModelIndex &index,
                                               const QVariant &value) const
{
    QStyleOptionViewItem opt = option;
    // The focus frame belongs around the whole cell and is drawn last, so the style must not add
    // one around the small indicator.
    opt.state &= ~QStyle::State_HasFocus;
    bool readOnly = false;
    if (dataType(dataIndex(index), readOnly) == gdtNone || readOnly)
        opt.state &= ~QStyle::State_Enabled;
    // A null boolean shows the third, undetermined state; toBool alone would make it look
    // unchecked.
    opt.state |= value.isNull() ? QStyle::State_NoChange
                                : (value.toBool() ? QStyle::State_On : QStyle::State_Off);
    drawBackground(painter, option, index);
    const QRect r = option.rect;
    const int cx = (r.left() + r.right()) / 2;
    const int cy = (r.top() + r.bottom()) / 2;
    // Both corners are inclusive, so the box is 13 x 13 pixels. In a cell spanning 0 to 99 the
    // centre is 49 and the box runs from 43 to 55.
    opt.rect = QRect(QPoint(cx - 6, cy - 6), QPoint(cx + 6, cy + 6));
    // Animated check boxes would repaint a cell that has no widget of its own: the style asks
    // the option's style object whether to animate.
    QObject *animated = opt.styleObject;
    const QVariant animation = animated ? animated->property("_q_no_animation") : QVariant();
    if (animated)
        animated->setProperty("_q_no_animation", true);
    styleOf(option)->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &opt, painter,
                                   widgetOf(option));
    // The style object outlives this call and is used for other drawing, so its earlier setting is
    // put back. If the property was not set before, the saved variant is invalid, and writing an
    // invalid variant removes a dynamic property again.
    if (animated)
        animated->setProperty("_q_no_animation", animation);
    drawFocus(painter, option, option.rect);
}

// Shows a line width as a black stroke of that width across the cell, level with its middle.
void CorvaneDefaultItemDelegate::paintLineSample(QPainter *painter,
                                                 const QStyleOptionViewItem &option,
                                                 const QModelIndex &index, int width) const
{
    drawBackground(painter, option, index);
    // Width 0 must be skipped rather than drawn: QPen treats it as a cosmetic pen and would still
    // paint a line one pixel wide.
    if (width != 0) {
        painter->save();
        painter->setPen(QPen(Qt::black, width));
        const QRect r = option.rect;
        // Two pixels are taken off before halving, which lifts the line slightly: with rows 0 to
        // 19 the result is 17 / 2 = 8.
        const int y = (r.top() + r.bottom() - 2) / 2;
        painter->drawLine(r.left() + 8, y, r.right() - 10, y);
        painter->restore();
    }
    drawFocus(painter, option, option.rect);
}

// Paints a double with the text supplied by the format signal in place of the value's own. Font
// and alignment come from the option as passed in, since setOptions is not called here; the cell's
// foreground colour still applies because drawCellText reads it itself.
void CorvaneDefaultItemDelegate::paintNumber(QPainter *painter, const QStyleOptionViewItem &option,
                                             const QModelIndex &index, const QString &text) const
{
    const QVariant decorationValue = index.data(Qt::DecorationRole);
    QPixmap pixmap;
    QRect decorationRect;
    if (decorationValue.isValid()) {
        pixmap = decoration(option, decorationValue);
        decorationRect = QRect(QPoint(0, 0), pixmap.size());
    }
    QRect textRect = textRectangle(painter, textLayoutBounds(option), option.font, text);
    QRect checkRect;
    const QVariant checkValue = index.data(Qt::CheckStateRole);
    if (checkValue.isValid())
        checkRect = doCheck(option, option.rect, checkValue);
    // The sizes of text, decoration and check box must be known by now: layout receives all three
    // rectangles by pointer and turns them into positions in the cell.
    doLayout(option, &checkRect, &decorationRect, &textRect, false);
    drawBackground(painter, option, index);
    drawDecoration(painter, option, decorationRect, pixmap);
    drawCellText(painter, option, textRect, text, index);
    drawFocus(painter, option, textRect);
}

// Fills an inset rectangle with the colour and outlines it with the painter's current pen.
void CorvaneDefaultItemDelegate::paintSwatch(QPainter *painter, const QStyleOptionViewItem &option,
                                             const QModelIndex &index, const QColor &colour) const
{
    drawBackground(painter, option, index);
    const QRect r = option.rect;
    // In a cell spanning 0 to 99 by 0 to 19 the swatch covers 8 to 89 by 4 to 13, that is 82 x 10
    // pixels. It is valid only from a cell size of 19 x 11 upwards.
    const QRect swatch(QPoint(r.left() + 8, r.top() + 4), QPoint(r.right() - 10, r.bottom() - 6));
    // In a cell too small for the swatch only its outline remains, kept inside the cell (the
    // reversed rectangle would reach into the neighbours).
    painter->save();
    painter->setClipRect(r, Qt::IntersectClip);
    if (swatch.isValid()) {
        QPixmap filled(swatch.size());
        filled.fill(colour);
        painter->drawPixmap(swatch, filled);
    }
    painter->drawRect(swatch);
    painter->restore();
    drawFocus(painter, option, option.rect);
}

// Draws the image stretched, scaled in proportion or at its own size, as the queried mode says;
// the original size applies when no slot answers. Horizontal placement follows the cell's
// alignment, vertical placement is centred. A null image leaves just background and focus frame.
void CorvaneDefaultItemDelegate::paintImage(QPainter *painter, const QStyleOptionViewItem &option,
                                            const QModelIndex &index, const QImage &image) const
{
    const QStyleOptionViewItem opt = setOptions(index, option);
    GAspectRatioMode mode = garOriginalSize;
    emit const_cast<CorvaneDefaultItemDelegate *>(this)->onQueryImageAspectRatioMode(index, mode);
    drawBackground(painter, opt, index);
    drawFocus(painter, opt, opt.rect);
    if (image.isNull())
        return;
    const QRect r = opt.rect;
    const int w = r.width();
    const int h = r.height();
    if (mode == garIgnoreAspectRatio) {
        painter->drawImage(QRect(r.left() - 1, r.top() - 1, w - 2, h - 2), image);
        return;
    }
    const bool scaled = mode == garKeepAspectRatio || mode == garKeepAspectRatioByExpanding;
    // Scaling works on a box two pixels smaller than the cell each way. With garKeepAspectRatio a
    // 200 x 100 image in a 100 x 20 cell is fitted into 98 x 18 and becomes 36 x 18; centred, it
    // starts at x = 50 - 18 + 1 = 33 and y = 10 - 9 = 1.
    const QImage drawn =
        scaled ? image.scaled(w - 2, h - 2,
                              mode == garKeepAspectRatio ? Qt::KeepAspectRatio
                                                         : Qt::KeepAspectRatioByExpanding,
                              Qt::FastTransformation)
               : image;
    int x = r.left() + (w / 2 - drawn.width() / 2);
    if (opt.displayAlignment & Qt::AlignLeft)
        x = r.left() + 1;
    else if (opt.displayAlignment & Qt::AlignRight)
        x = r.right() - drawn.width();
    const int y = r.top() + (h / 2 - drawn.height() / 2);
    painter->drawImage(QPoint(scaled ? x + 1 : x, y), drawn);
}

// Handles text kinds that need their own renderer. The steps up to the insets are common: options,
// measuring, layout, background. The switch then draws inside one save and restore pair, so pen,
// font and translation changes do not reach the focus frame or the next cell.
void CorvaneDefaultItemDelegate::paintSpecial(QPainter *painter, const QStyleOptionViewItem &option,
                                              const QModelIndex &index, const QVariant &value,
                                              int kind) const
{
    QStyleOptionViewItem opt = setOptions(index, option);
    const QVariant decorationValue = index.data(Qt::DecorationRole);
    QPixmap pixmap;
    QRect decorationRect;
    if (decorationValue.isValid()) {
        pixmap = decoration(opt, decorationValue);
        decorationRect = QRect(QPoint(0, 0), pixmap.size());
    }
    const QString text = value.toString();
    QRect textRect = textRectangle(painter, textLayoutBounds(opt), opt.font, text);
    const QRect measured = textRect;
    // These cells lay out no check box; the empty rectangle only fills the parameter.
    QRect noCheck;
    doLayout(opt, &noCheck, &decorationRect, &textRect, false);
    drawBackground(painter, opt, index);
    textRect = insetBy(textRect, index);
    painter->save();
    switch (kind) {
    case LinkDisplay: {
        drawDecoration(painter, opt, decorationRect, pixmap);
        QFont font = opt.font;
        font.setUnderline(true);
        painter->setFont(font);
        painter->setPen(Qt::blue);
        painter->drawText(textRect, int(Qt::AlignVCenter), text);
        break;
    }
    case RtfDisplay:
        // Read and laid-out documents are cached: repainting a cell is only drawing.
        if (QTextDocument *document = RtfReader::RtfDocumentCache::document(value.toByteArray())) {
            // drawContents paints from the painter's origin, so the origin is moved to the corner
            // of the text area first.
            painter->translate(textRect.topLeft());
            document->drawContents(painter);
            break;
        }
        QMessageLogger("Qt\\Widgets\\XKQDefaultItemDelegate", __LINE__, Q_FUNC_INFO)
            .warning("failed to open file: ");
        // An unreadable text leaves the cell at its background, without a focus frame.
        painter->restore();
        // This exit bypasses the restore after the switch, so it needs the one just above; without
        // it the painter's state stack would stay one level too deep.
        return;
    case BarGradeDisplay:
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(QPalette::Text));
        // The scale is passed as a whole percentage: 1.5 becomes 150, and fractions of a percent
        // are cut off.
        CorvaneDiaDrawSymbol::drawText(painter, int(m_scale * 100.0), text,
                                       int(opt.displayAlignment), textRect);
        break;
    default:
        painter->setFont(opt.font);
        CorvaneMeterDrawSymbol::drawText(painter, text, int(opt.displayAlignment), textRect);
        break;
    }
    painter->restore();
    // The focus frame stands where the text was measured, before layout placed it.
    drawFocus(painter, opt, measured);
}

// Paints a cell from its parts: check box, decoration, text, diagonals and, where the view shows
// one, an editor button. Layout comes first because each later step draws into a rectangle it
// produced. The outer save and restore contains the optional clip to the cell.
void CorvaneDefaultItemDelegate::paintOrdinary(QPainter *painter,
                                               const QStyleOptionViewItem &option,
                                               const QModelIndex &index,
                                               const QVariant &value) const
{
    QStyleOptionViewItem opt = setOptions(index, option);
    painter->save();
    if (hasClipping())
        painter->setClipRect(opt.rect);
    const QVariant decorationValue = index.data(Qt::DecorationRole);
    QPixmap pixmap;
    QRect decorationRect;
    if (decorationValue.isValid()) {
        pixmap = decoration(opt, decorationValue);
        // An icon may offer less than the requested size, so the space reserved is its actual
        // size; other decorations take the size of their pixmap.
        decorationRect =
            decorationValue.canConvert<QIcon>() && decorationValue.userType() == QMetaType::QIcon
                ? QRect(QPoint(0, 0), decorationValue.value<QIcon>().actualSize(opt.decorationSize))
                : QRect(QPoint(0, 0), pixmap.size());
        // Without the role toInt gives 0, which is the Left position. The alignment role below
        // differs: it replaces the option's value only when it is present.
        opt.decorationPosition =
            QStyleOptionViewItem::Position(index.data(DecorationPositionRole).toInt());
        const QVariant alignment = index.data(DecorationAlignmentRole);
        if (alignment.isValid())
            opt.decorationAlignment = Qt::Alignment(alignment.toInt());
    }
    const QString text = displayTextOf(value);
    QRect checkRect;
    Qt::CheckState checkState = Qt::Unchecked;
    const QVariant checkValue = index.data(Qt::CheckStateRole);
    if (checkValue.isValid()) {
        checkState = Qt::CheckState(checkValue.toInt());
        checkRect = doCheck(opt, opt.rect, checkValue);
    }
    QRect displayRect;
    doLayout(opt, &checkRect, &decorationRect, &displayRect, false);
    // The button has to come before the background. It shortens displayRect and sets opt.rect to
    // the remainder, so the background fill stops short of the button instead of painting over it.
    drawEditorButton(painter, opt, displayRect);
    drawBackground(painter, opt, index);
    drawCheck(painter, opt, checkRect, checkState);
    drawDecoration(painter, opt, decorationRect, pixmap);
    drawDiagonals(painter, displayRect, index);
    drawCellText(painter, opt, displayRect, text, index);
    drawFocus(painter, opt, displayRect);
    painter->restore();
}

// Returns a copy of the option with the cell's own font, alignment and text colour applied. Roles
// that are not set leave the incoming values in place.
QStyleOptionViewItem
CorvaneDefaultItemDelegate::setOptions(const QModelIndex &index,
                                       const QStyleOptionViewItem &option) const
{
    QStyleOptionViewItem opt = option;
    opt.font = cellFont(index, option.font);
    // The metrics must follow the scaled font: wrapLines measures with option.fontMetrics, and
    // stale metrics would break and elide lines at the wrong width.
    opt.fontMetrics = QFontMetrics(opt.font);
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    if (alignment.isValid()) {
        const int flags = alignment.toInt();
        // The low five bits hold the horizontal alignment flags. A value such as AlignVCenter
        // (0x80) has none of them, so the side is chosen by the type of the edit value, numbers
        // right and others left, while the vertical part stays that of the option.
        if (flags & 0x1F) {
            opt.displayAlignment = Qt::Alignment(flags);
        } else {
            const bool numeric = isNumericType(index.data(Qt::EditRole).userType());
            opt.displayAlignment = (opt.displayAlignment & Qt::AlignVertical_Mask) |
                                   (numeric ? Qt::AlignRight : Qt::AlignLeft);
        }
    }
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.canConvert<QBrush>())
        opt.palette.setBrush(QPalette::Text, qvariant_cast<QBrush>(foreground));
    return opt;
}

// Merges the cell's font with the base font and applies the view scale. resolve takes attributes
// the cell font does not set from the base font, so a role that sets only bold keeps the usual
// family and size.
QFont CorvaneDefaultItemDelegate::cellFont(const QModelIndex &index, const QFont &baseFont) const
{
    QFont font = baseFont;
    const QVariant value = index.data(Qt::FontRole);
    if (value.canConvert<QFont>())
        font = qvariant_cast<QFont>(value).resolve(baseFont);
    // A font sized in pixels reports a point size of -1 and is left unscaled. The product is
    // truncated: 10 points at a scale of 1.25 give 12.
    if (font.pointSize() > 0)
        font.setPointSize(int(font.pointSize() * m_scale));
    return font;
}

// Gives the area in which text is measured. Without wrapping the width is made practically
// unlimited, so only explicit breaks start a new line. With wrapping, text beside the decoration
// gets the cell's width, and text above or below it gets the decoration's width.
QRect CorvaneDefaultItemDelegate::textLayoutBounds(const QStyleOptionViewItem &option) const
{
    QRect rect = option.rect;
    const bool wrap = option.features & QStyleOptionViewItem::WrapText;
    switch (option.decorationPosition) {
    case QStyleOptionViewItem::Left:
    case QStyleOptionViewItem::Right:
        rect.setWidth(wrap && rect.isValid() ? rect.width() : 8388607);
        break;
    case QStyleOptionViewItem::Top:
    case QStyleOptionViewItem::Bottom:
        rect.setWidth(wrap ? option.decorationSize.width() : 8388607);
        break;
    }
    return rect;
}

// Draws the button, combo box or spin box matching the cell's data type and takes its width off
// the right of displayRect. Both displayRect and option.rect are changed for the caller, and what
// is painted afterwards depends on that. When no button is shown or the type has none, both stay
// as they were.
void CorvaneDefaultItemDelegate::drawEditorButton(QPainter *painter, QStyleOptionViewItem &option,
                                                  QRect &displayRect) const
{
    if (!option.index.isValid() || !m_view || !m_view->isEditorButtonVisible(option.index))
        return;
    bool readOnly = false;
    switch (dataType(dataIndex(option.index), readOnly)) {
    case gdtPlainButtonEdit:
    case gdtLineButtonEdit: {
        QStyleOptionButton button;
        initButtonCellOption(&button, displayRect, QStringLiteral("..."));
        m_view->style()->drawControl(QStyle::CE_PushButton, &button, painter, nullptr);
        // A display area ending at 99 with a button 20 wide now ends at 79.
        displayRect.setRight(displayRect.right() - button.rect.width());
        break;
    }
    case gdtDateTime:
    case gdtFont:
    case gdtColor:
    case gdtLineWidth:
    case gdtComboBox:
    case gdtComboBoxAlt:
    case gdtWindowComboBox: {
        QStyleOptionComboBox combo;
        initComboBoxCellOption(&combo, displayRect);
        m_view->style()->drawComplexControl(QStyle::CC_ComboBox, &combo, painter, m_view);
        // Only the arrow's width is reserved, not that of the whole combo box; the rest of the
        // area stays available for the text.
        const QRect arrow = m_view->style()->subControlRect(QStyle::CC_ComboBox, &combo,
                                                            QStyle::SC_ComboBoxArrow, m_view);
        displayRect.setRight(displayRect.right() - arrow.width());
        break;
    }
    case gdtSpinBox: {
        QStyleOptionSpinBox spin;
        initSpinBoxCellOption(&spin, displayRect);
        m_view->style()->drawComplexControl(QStyle::CC_SpinBox, &spin, painter, nullptr);
        const QRect up =
            m_view->style()->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp);
        displayRect.setRight(displayRect.right() - up.width());
        break;
    }
    default:
        return;
    }
    option.rect = displayRect;
}

// Each role is both switch and pen width: 0, or a missing role, draws no line. Colour and style
// come from the painter's current pen.
void CorvaneDefaultItemDelegate::drawDiagonals(QPainter *painter, const QRect &rect,
                                               const QModelIndex &index) const
{
    const int down = index.data(DiagonalDownRole).toInt();
    const int up = index.data(DiagonalUpRole).toInt();
    if (down == 0 && up == 0)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen = painter->pen();
    if (down != 0) {
        pen.setWidth(down);
        painter->setPen(pen);
        painter->drawLine(rect.topLeft(), rect.bottomRight());
    }
    if (up != 0) {
        pen.setWidth(up);
        painter->setPen(pen);
        painter->drawLine(rect.bottomLeft(), rect.topRight());
    }
    painter->restore();
}

// Prepares the text for drawText: room beside an editor button, insets, the cell's colour,
// overflow alignment and selection state. The changes go into a copy of the option, so the
// caller's focus frame still sees the original state.
void CorvaneDefaultItemDelegate::drawCellText(QPainter *painter, const QStyleOptionViewItem &option,
                                              const QRect &rect, const QString &text,
                                              const QModelIndex &index) const
{
    QRect r = rect;
    bool readOnly = false;
    if (m_view && m_view->isEditorButtonVisible(option.index)) {
        const GDataType type = dataType(dataIndex(option.index), readOnly);
        // These two types keep six more pixels free between the text and the drop-down arrow.
        if (type == gdtDateTime || type == gdtComboBox)
            r.setRight(r.right() - 6);
    }
    r = insetBy(r, index);
    QStyleOptionViewItem opt = option;
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.isValid()) {
        // The cell's own text colour stays when it is selected.
        const QBrush brush(qvariant_cast<QColor>(foreground));
        opt.palette.setBrush(QPalette::HighlightedText, brush);
        opt.palette.setBrush(QPalette::Text, brush);
    }
    // A negative result means the height is not cached yet. Lookup and insert must use the same
    // text, font and width; the width is the one before the insets, which is also the one
    // measured.
    int needed = m_textHeights.find(text, opt.font, rect.width());
    if (needed < 0) {
        needed = textRectangle(painter, rect, opt.font, text).height();
        m_textHeights.insert(text, opt.font, rect.width(), needed);
    }
    // Text taller than its space is anchored at the top, so its beginning stays visible. Centred,
    // a text 48 high in a space of 20 would start 14 pixels above it.
    if (r.height() < needed)
        opt.displayAlignment = Qt::AlignTop;
    // With blending, drawBackground has already shown the selection as a darker shade. Left in
    // place, the flag would make drawText fill the text area with the highlight colour on top of
    // it.
    if (m_useBlendColor && (opt.state & QStyle::State_Selected))
        opt.state &= ~QStyle::State_Selected;
    painter->save();
    painter->setClipRect(r, Qt::IntersectClip);
    drawText(painter, opt, r, text);
    painter->restore();
}

// Draws wrapped and, if needed, elided text inside rect. The layout is taken from the cache or
// built in two passes: first the full text, then, if it overflows, the elided text. Selection fill
// and pen are set before the cache is consulted, because the layout is drawn with the painter's
// current pen and therefore holds no colour.
void CorvaneDefaultItemDelegate::drawText(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QRect &rect, const QString &text) const
{
    QPalette::ColorGroup group =
        option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
        group = QPalette::Inactive;
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(rect, option.palette.brush(group, QPalette::Highlight));
        painter->setPen(option.palette.color(group, QPalette::HighlightedText));
    } else {
        painter->setPen(option.palette.color(group, QPalette::Text));
    }
    // The return comes after the fill, so a selected cell without text is still highlighted.
    if (text.isEmpty())
        return;
    if (option.state & QStyle::State_Editing) {
        painter->save();
        painter->setPen(option.palette.color(group, QPalette::Text));
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
    const int margin =
        styleOf(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widgetOf(option)) + 1;
    // The margin applies on both sides: with a style metric of 2 it is 3, and a rectangle 100 wide
    // leaves 94 for the text.
    const QRect textRect = rect.adjusted(margin, 0, -margin, 0);
    QString shown = text;
    // QTextLayout breaks lines at the Unicode line separator, not at a newline character. The
    // unconverted text is kept as well, since the paragraph elision splits it at the newlines.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const Qt::Alignment alignment =
        QStyle::visualAlignment(option.direction, option.displayAlignment);
    // The key must name whatever influences wrapping or elision; a new setting that is left out
    // would bring back layouts made under the old value. Elide modes run from 0 to 3, so 16 is a
    // free bit for the ellipsis switch.
    const CorvaneTextLayoutCache::Key key{text,
                                          option.font,
                                          textRect.size(),
                                          m_wrapMode,
                                          option.direction,
                                          int(alignment),
                                          m_includeLeading,
                                          int(option.textElideMode) | (m_noEllipsis ? 16 : 0)};
    CorvaneTextLayoutCache::Entry laidOut = m_textLayouts.find(key);
    if (!laidOut.layout) {
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::WrapMode(m_wrapMode));
        textOption.setTextDirection(option.direction);
        textOption.setAlignment(alignment);
        laidOut.layout = std::make_shared<QTextLayout>(shown, option.font);
        QTextLayout &layout = *laidOut.layout;
        layout.setTextOption(textOption);
        laidOut.size = layOutLines(layout, textRect.width(), m_includeLeading);
        if (laidOut.size.width() > textRect.width() || laidOut.size.height() > textRect.height()) {
            // The elision counts the lines of this text in this font.
            m_textLayout.setText(shown);
            m_textLayout.setFont(option.font);
            m_textLayout.setTextOption(textOption);
            // wrapLines knows nothing of newlines, so text containing them is handled one
            // paragraph at a time.
            shown = text.contains(QLatin1Char('\n')) ? elideParagraphs(textRect, text, option)
                                                     : elideText(textRect, text, option);
            layout.setText(shown);
            laidOut.size = layOutLines(layout, textRect.width(), m_includeLeading);
        }
        m_textLayouts.insert(key, laidOut);
    }
    // The box has the full text width, because the layout's own alignment places each line
    // horizontally; alignedRect thus only settles the vertical position. Text 16 high, centred in
    // 40, starts 20 - 8 = 12 below the top.
    const QSize layoutSize(textRect.width(), int(laidOut.size.height()));
    const QRect layoutRect =
        QStyle::alignedRect(option.direction, option.displayAlignment, layoutSize, textRect);
    laidOut.layout->draw(painter, layoutRect.topLeft(), QVector<QTextLayout::FormatRange>(),
                         layoutRect);
}

// Works on whatever text, font and options m_textLayout currently holds, so these must be set
// first. Lines from an earlier layout are replaced.
QSizeF CorvaneDefaultItemDelegate::doTextLayout(int lineWidth) const
{
    return layOutLines(m_textLayout, lineWidth, m_includeLeading);
}

// Tells how many lines fit into the height of rect, judged by the first line of the text in
// m_textLayout, which must already be loaded. The result is at least 1, so a very low cell still
// gets one elided line.
int CorvaneDefaultItemDelegate::lineCapacity(const QRect &rect) const
{
    m_textLayout.beginLayout();
    QTextLine line = m_textLayout.createLine();
    if (line.isValid()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(rect.width());
    }
    m_textLayout.endLayout();
    // A degenerate font gives no usable line height: count one line rather than divide by 0.
    const int lineHeight = line.isValid() ? int(line.height()) : 0;
    if (lineHeight < 1)
        return 1;
    return qMax(1, rect.height() / lineHeight);
}

// Elides text without newlines; the line count that wrapLines reports is not needed here.
QString CorvaneDefaultItemDelegate::elideText(const QRect &rect, const QString &text,
                                              const QStyleOptionViewItem &option) const
{
    int used = 0;
    return wrapLines(used, lineCapacity(rect), rect, text, option);
}

// Shares the available lines among the paragraphs in order. Each one may use what its predecessors
// left over, and paragraphs after the last free line are dropped. The pieces are joined with line
// separators, ready for the text layout.
QString CorvaneDefaultItemDelegate::elideParagraphs(const QRect &rect, const QString &text,
                                                    const QStyleOptionViewItem &option) const
{
    int lines = lineCapacity(rect);
    QString result;
    int position = 0;
    while (lines > 0) {
        if (!result.isEmpty())
            result += QChar::LineSeparator;
        const int end = text.indexOf(QLatin1Char('\n'), position);
        const QString paragraph = text.mid(position, end < 0 ? -1 : end - position);
        int used = 0;
        result += wrapLines(used, lines, rect, paragraph, option);
        // An empty paragraph costs one line too, because wrapLines reports 1 for it. With the
        // ellipsis switched off, a cut paragraph reports one line more than allowed; the remainder
        // then becomes -1, which also ends the loop.
        lines -= used;
        if (end < 0)
            break;
        position = end + 1;
    }
    return result;
}

// Splits the text into lines by measuring it and returns it with only the last permitted line
// elided. No break characters are inserted; the layout wraps the result again by itself. With
// m_noEllipsis the text is cut after maxLines instead. Since a line may take no characters at all,
// it is the line count that guarantees the loop ends.
QString CorvaneDefaultItemDelegate::wrapLines(int &linesUsed, int maxLines, const QRect &rect,
                                              const QString &text,
                                              const QStyleOptionViewItem &option) const
{
    linesUsed = 1;
    if (text.isEmpty())
        return QString();
    const int width = rect.width();
    const QFontMetrics &metrics = option.fontMetrics;
    const auto fits = [&](const QString &s) { return metrics.horizontalAdvance(s) <= width; };
    QString rest = text;
    QString result;
    int lines = 0;
    while (!rest.isEmpty()) {
        ++lines;
        // On the last permitted line the whole remainder goes through elidedText, which returns it
        // unchanged if it fits.
        if (!m_noEllipsis && lines >= maxLines) {
            result += metrics.elidedText(rest, option.textElideMode, width);
            break;
        }
        if (m_noEllipsis && lines > maxLines)
            break;
        // Tokens: an ASCII word with its trailing spaces, a run of spaces, or one non-ASCII
        // character (a surrogate pair counts as one character and is never split).
        int pos = 0;
        int lineEnd = -1;
        while (lineEnd < 0) {
            int length = 0;
            int step = 1;
            const QChar c = rest.at(pos);
            if (c.unicode() < 0x80) {
                int i = pos;
                if (c == QLatin1Char(' ')) {
                    while (i < rest.size() && rest.at(i) == QLatin1Char(' '))
                        ++i;
                } else {
                    while (i < rest.size() && rest.at(i).unicode() < 0x80 &&
                           rest.at(i) != QLatin1Char(' '))
                        ++i;
                    while (i < rest.size() && rest.at(i) == QLatin1Char(' '))
                        ++i;
                }
                // length stays 0 for a non-ASCII character, which is how the branches below tell
                // it from a word; step is what the position advances by.
                length = i - pos;
                step = length;
            } else if (c.isHighSurrogate() && pos + 1 < rest.size() &&
                       rest.at(pos + 1).isLowSurrogate()) {
                step = 2;
            }
            const int tested = qMax(length, step);
            // The whole line up to the end of the token is measured, not the token alone, so
            // kerning and shaping between tokens are included.
            if (fits(rest.left(pos + tested))) {
                pos += step;
                if (pos >= rest.size())
                    lineEnd = rest.size();
                continue;
            }
            if (length == 0) {
                // A character that does not fit begins the next line; at the start of a line
                // the line stays empty and the character waits until the last line elides it.
                lineEnd = pos;
            } else if (fits(rest.left(pos + length).trimmed())) {
                // The word fits once its trailing spaces are ignored, so it stays on this line and
                // the spaces go with it instead of starting the next one.
                lineEnd = pos + length;
            } else if (pos > 0) {
                // The token does not fit but others stand before it: the line ends here and the
                // token opens the next line.
                lineEnd = pos;
            } else if (!fits(rest.left(length))) {
                // One word wider than the cell: its longest prefix that fits (none for one character).
                int lo = 0;
                int range = length;
                // Halving search in which lo is always a length that fits. With ten characters of
                // which six fit: 5 fits (lo 5, range 5), 7 does not (range 2), 6 does (lo 6, range
                // 1), and the search ends at 6.
                while (range / 2 != 0) {
                    if (fits(rest.left(lo + range / 2))) {
                        lo += range / 2;
                        range -= range / 2;
                    } else {
                        range /= 2;
                    }
                }
                lineEnd = lo;
            } else {
                lineEnd = length;
            }
        }
        result += rest.left(lineEnd);
        rest = rest.mid(lineEnd);
    }
    linesUsed = lines;
    return result;
}

// Fills the cell for selection or from its background role; with neither, nothing is painted and
// what lies beneath stays visible. A selected cell gets its highlight here only if
// showDecorationSelected is set; otherwise drawText fills just the text area.
void CorvaneDefaultItemDelegate::drawBackground(QPainter *painter,
                                                const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    if (option.showDecorationSelected && (option.state & QStyle::State_Selected)) {
        if (m_useBlendColor) {
            const QVariant background = index.data(Qt::BackgroundRole);
            const QColor base = background.canConvert<QBrush>()
                                    ? qvariant_cast<QBrush>(background).color()
                                    : QColor(255, 255, 255);
            // Darkening the cell's own colour keeps it recognisable while selected. Without a
            // usable background role the base is white, which turns into a light grey of about 236
            // per channel.
            painter->fillRect(option.rect, base.darker(108));
            return;
        }
        QPalette::ColorGroup group =
            option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
        return;
    }
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.canConvert<QBrush>()) {
        const QPointF oldOrigin = painter->brushOrigin();
        // Pattern and texture brushes are aligned to the brush origin. Moving it to the cell's
        // corner makes the pattern start there, and the old origin is put back because the painter
        // goes on to other drawing.
        painter->setBrushOrigin(option.rect.topLeft());
        painter->fillRect(option.rect, qvariant_cast<QBrush>(background));
        painter->setBrushOrigin(oldOrigin);
    }
}

// Draws the frame only for the cell that has focus and only around a valid rectangle, so callers
// can call it unconditionally. They choose the rectangle: the whole cell for check boxes, swatches
// and images, the text area for text.
void CorvaneDefaultItemDelegate::drawFocus(QPainter *painter, const QStyleOptionViewItem &option,
                                           const QRect &rect) const
{
    if (!(option.state & QStyle::State_HasFocus) || !rect.isValid())
        return;
    QStyleOptionFocusRect focus;
    // Copies only the common base part of the view item option. This also overwrites rect and
    // state, so both must be set after it.
    focus.QStyleOption::operator=(option);
    focus.rect = rect;
    // Many styles draw the frame only after keyboard navigation; this flag makes it appear when
    // focus came from the mouse as well.
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    // Disabled cells too take the focus frame's colour from the normal group.
    focus.backgroundColor = option.palette.color(
        QPalette::Normal,
        option.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
    styleOf(option)->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widgetOf(option));
}
