/*
 * Draws a spin box frame through the style and places a text editor in its edit field. The box
 * holds the keyboard focus, so key, focus and input-method events arrive here and sendToEditor()
 * passes them to the editor's handler. initStyleOption() describes the box for painting, layout,
 * size hints and hit tests, so these agree on frame and buttons. A change that moves the edit
 * field must be followed by layoutEditor(), and a change of font or style must empty the cached
 * size hints.
 */
#include "XKQWAbstractSpinBox.h"

#include "XKQPlainTextEdit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QStyleOptionSpinBox>

XKQWAbstractSpinBox::XKQWAbstractSpinBox(QWidget *parent)
    : QWidget(parent)
    , m_editor(new XKQPlainTextEdit(this))
{
    m_editor->setContentsMargins(0, 0, 0, 0);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setFixedHeight(height());
    // The box holds the focus and hands keys, input-method and focus events to the editor.
    m_editor->setFocusProxy(this);
    // Drops are not taken by the editor, and with the context menu off a right click opens no menu
    // of its own.
    m_editor->setAcceptDrops(false);
    layoutEditor();
    m_editor->setContextMenuPolicy(Qt::NoContextMenu);
    if (isVisible())
        m_editor->show();
    m_editor->setObjectName(QStringLiteral("XKQPlainTextEdit"));

    setFocusPolicy(Qt::WheelFocus);
    setSizePolicy(QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed, QSizePolicy::SpinBox));
    // The input method talks to the widget with the focus, which is this box and not the editor.
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_MacShowFocusRect);
}

XKQWAbstractSpinBox::~XKQWAbstractSpinBox() = default;

// Leaves stepEnabled at its default of StepNone, so the style is told that neither arrow can step.
void XKQWAbstractSpinBox::initStyleOption(QStyleOptionSpinBox *option) const
{
    option->initFrom(this);
    option->activeSubControls = m_hoverControl;
    option->buttonSymbols = m_buttonSymbols;
    option->subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    // Without buttons the arrows are left out of the set, so the style does not draw them.
    if (m_buttonSymbols != QAbstractSpinBox::NoButtons)
        option->subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option->frame = m_frame;
}

// Asks the style for the place of the edit field, which depends on the frame, the buttons and the
// layout direction. Call it after a change to any of these.
void XKQWAbstractSpinBox::layoutEditor()
{
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SpinBoxEditField;
    m_editor->setGeometry(
        style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this));
}

void XKQWAbstractSpinBox::setButtonSymbols(QAbstractSpinBox::ButtonSymbols symbols)
{
    if (symbols == m_buttonSymbols)
        return;
    m_buttonSymbols = symbols;
    // Hiding or showing the arrows changes the room for the text, so the editor is placed again
    // before the repaint.
    layoutEditor();
    update();
}

void XKQWAbstractSpinBox::setFrame(bool on)
{
    m_frame = on;
    update();
    layoutEditor();
}

// The state is kept twice: the editor uses its own to refuse typing, and the box uses m_readOnly
// for the clear key. Setting it on the editor alone would leave that key working.
void XKQWAbstractSpinBox::setReadOnly(bool on)
{
    m_readOnly = on;
    m_editor->setReadOnly(on);
    update();
}

void XKQWAbstractSpinBox::setSpecialValueText(const QString &text)
{
    m_specialValueText = text;
    m_cachedSizeHint = QSize();
}

QString XKQWAbstractSpinBox::text() const
{
    return m_editor->toPlainText();
}

void XKQWAbstractSpinBox::selectAll()
{
    m_editor->selectAll();
}

// Goes through the editor, so its change signal reports the empty text if there was any before.
void XKQWAbstractSpinBox::clear()
{
    m_editor->setPlainText(QString());
}

// Computes a hint once and keeps it in the given cache; an empty size means it is not known yet.
// With a space 4 pixels wide and a special text of 40, the style gets a content width of 42 and
// adds its frame and buttons to that.
QSize XKQWAbstractSpinBox::cachedHint(QSize &cache, bool withSpecialText) const
{
    if (cache.isEmpty()) {
        // The style may set the font when it polishes the widget, so this comes before the text is
        // measured.
        ensurePolished();
        const QFontMetrics metrics = fontMetrics();
        const int h = m_editor->sizeHint().height();
        int w = metrics.horizontalAdvance(QLatin1Char(' '));
        if (withSpecialText && !m_specialValueText.isEmpty())
            w = qMax(w, metrics.horizontalAdvance(m_specialValueText));
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        cache = style()
                    ->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(w + 2, h), this)
                    .expandedTo(QApplication::globalStrut());
    }
    // Both hints are always one row of a grid high.
    cache.setHeight(25);
    return cache;
}

QSize XKQWAbstractSpinBox::sizeHint() const
{
    return cachedHint(m_cachedSizeHint, true);
}

QSize XKQWAbstractSpinBox::minimumSizeHint() const
{
    return cachedHint(m_cachedMinimumSizeHint, true);
}

// Questions about the cursor and the text around it come to the box because it has the focus, but
// only the editor knows the answers.
QVariant XKQWAbstractSpinBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return m_editor->inputMethodQuery(query);
}

// Paints the frame and buttons only; the text is painted by the editor, a child widget on top.
void XKQWAbstractSpinBox::paintEvent(QPaintEvent *)
{
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    QPainter painter(this);
    style()->drawComplexControl(QStyle::CC_SpinBox, &option, &painter, this);
}

// The cast to QObject is needed because event() is public there but protected in the editor's
// class. Event filters installed on the editor do not see events sent this way, since the
// application object runs them. The accepted flag set by the editor stays on the event, so a key
// it ignores still goes on to this widget's parent.
void XKQWAbstractSpinBox::sendToEditor(QEvent *event)
{
    // Straight to the editor's handler: through the application an ignored key would travel
    // back up to this widget and round again.
    static_cast<QObject *>(m_editor)->event(event);
}

void XKQWAbstractSpinBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Home:
    case Qt::Key_End:
        sendToEditor(event);
        return;
    case Qt::Key_U:
        // On X11, Ctrl+U empties the text; on other platforms the key goes to the editor. The
        // event is accepted even when read-only, so it does not travel on to the parent.
        if (event->modifiers() & Qt::ControlModifier &&
            QGuiApplication::platformName() == QLatin1String("xcb")) {
            event->accept();
            // clear() is virtual, so a derived class can decide what this key empties.
            if (!m_readOnly)
                clear();
            return;
        }
        break;
    default:
        break;
    }
    // Handled here and accepted, so the key does not reach the parent, which may have its own use
    // for it.
    if (event->matches(QKeySequence::SelectAll)) {
        m_editor->selectAll();
        event->accept();
        return;
    }
    sendToEditor(event);
}

void XKQWAbstractSpinBox::keyReleaseEvent(QKeyEvent *event)
{
    sendToEditor(event);
}

void XKQWAbstractSpinBox::focusInEvent(QFocusEvent *event)
{
    // The editor never gets the real focus, so it must be told in order to show its text cursor.
    sendToEditor(event);
    // Entering with Tab or Shift+Tab selects the whole text; a mouse click keeps the cursor where
    // it was put.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        m_editor->selectAll();
    QWidget::focusInEvent(event);
}

void XKQWAbstractSpinBox::focusOutEvent(QFocusEvent *event)
{
    update();
    sendToEditor(event);
    QWidget::focusOutEvent(event);
    // Emitted at each loss of focus, whatever the reason and whether or not the text changed.
    // Receivers that care about changes must compare the text themselves.
    emit editingFinished();
}

// Finds the part of the box under the pointer and remembers it for the next painting. When the
// pointer goes from the edit field to the up arrow, both rectangles are repainted, so the old
// highlight goes and the new one appears.
void XKQWAbstractSpinBox::updateHover(const QPoint &position)
{
    const QRect oldRect = m_hoverRect;
    const QStyle::SubControl oldControl = m_hoverControl;
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // Replaces the set used for drawing, so the hit test gets an option that names every part.
    option.subControls = QStyle::SC_All;
    m_hoverControl = style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, position, this);
    m_hoverRect = style()->subControlRect(QStyle::CC_SpinBox, &option, m_hoverControl, this);
    if (m_hoverControl != oldControl && testAttribute(Qt::WA_Hover)) {
        update(oldRect);
        update(m_hoverRect);
    }
}

// The handler of QWidget, which would ignore the event, is not called, so presses of the other
// buttons stop here too.
void XKQWAbstractSpinBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        updateHover(event->pos());
        event->accept();
    }
}

void XKQWAbstractSpinBox::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void XKQWAbstractSpinBox::mouseMoveEvent(QMouseEvent *event)
{
    updateHover(event->pos());
}

#if QT_CONFIG(wheelevent)
void XKQWAbstractSpinBox::wheelEvent(QWheelEvent *event)
{
    event->accept(); // neither steps nor scrolls the view behind the editor
}
#endif

bool XKQWAbstractSpinBox::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        // Leaving comes here as well, so that the part last highlighted is painted plain again.
        updateHover(static_cast<QHoverEvent *>(event)->pos());
        break;
    case QEvent::ShortcutOverride:
        // Lets the editor claim its editing keys before a window shortcut takes them. Once
        // accepted, the key arrives as an ordinary key press.
        sendToEditor(event);
        if (event->isAccepted())
            return true;
        break;
    case QEvent::InputMethod:
        sendToEditor(event);
        // Returns at once, because QWidget would otherwise handle the same composed text again.
        return true;
    case QEvent::FontChange:
    case QEvent::StyleChange:
        // Emptied before QWidget::event() calls changeEvent(), so whatever asks for a size during
        // the change gets a fresh one.
        m_cachedSizeHint = QSize();
        m_cachedMinimumSizeHint = QSize();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void XKQWAbstractSpinBox::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
        // Another style may put the edit field elsewhere, so the editor has to move with it.
        layoutEditor();
        update();
        break;
    case QEvent::LayoutDirectionChange:
        // Right-to-left layout mirrors the box, which moves the arrows and the edit field to other
        // sides.
        layoutEditor();
        break;
    case QEvent::EnabledChange:
        if (!isEnabled())
            update();
        break;
    case QEvent::ActivationChange:
        if (!isActiveWindow())
            update();
        break;
    default:
        break;
    }
    // Runs for every change; for a new font or style it also tells the parent layout to ask for
    // the size hints again.
    QWidget::changeEvent(event);
}

void XKQWAbstractSpinBox::showEvent(QShowEvent *event)
{
    update();
    QWidget::showEvent(event);
}

void XKQWAbstractSpinBox::hideEvent(QHideEvent *event)
{
    update();
    QWidget::hideEvent(event);
}

void XKQWAbstractSpinBox::closeEvent(QCloseEvent *event)
{
    update();
    QWidget::closeEvent(event);
}
