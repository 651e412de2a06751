/*
 * Declares a spin box look-alike with the familiar properties of QAbstractSpinBox but a multi-line
 * editor in place of the line edit. Part of that interface only stores its value or returns a
 * constant, because nothing here steps or validates. Derived classes reach the text through
 * editor(), the look through initStyleOption() and the placing of the editor through
 * layoutEditor().
 */
#pragma once

#include <QAbstractSpinBox>
#include <QStyle>
#include <QWidget>

class QStyleOptionSpinBox;
class XKQPlainTextEdit;

// A widget that looks and lays out like a spin box around an embedded XKQPlainTextEdit; it
// holds no value and never steps. Base of the window combo box.
class XKQWAbstractSpinBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool wrapping READ wrapping WRITE setWrapping)
    Q_PROPERTY(bool frame READ hasFrame WRITE setFrame)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(QString specialValueText READ specialValueText WRITE setSpecialValueText)
    Q_PROPERTY(QString text READ text)
    Q_PROPERTY(bool accelerated READ isAccelerated WRITE setAccelerated)
    Q_PROPERTY(bool acceptableInput READ hasAcceptableInput)
    Q_PROPERTY(bool keyboardTracking READ keyboardTracking WRITE setKeyboardTracking)
public:
    explicit XKQWAbstractSpinBox(QWidget *parent = nullptr);
    ~XKQWAbstractSpinBox() override;

    XKQPlainTextEdit *editor() const { return m_editor; }

    QAbstractSpinBox::ButtonSymbols buttonSymbols() const { return m_buttonSymbols; }
    void setButtonSymbols(QAbstractSpinBox::ButtonSymbols symbols);

    bool wrapping() const { return m_wrapping; }
    // Only stored; no code of this class acts on it, and the same holds for acceleration and
    // keyboard tracking.
    void setWrapping(bool on) { m_wrapping = on; }
    bool hasFrame() const { return m_frame; }
    void setFrame(bool on);
    Qt::Alignment alignment() const { return Qt::AlignLeft; }
    // Ignores its argument, so alignment() reports left whatever was set.
    void setAlignment(Qt::Alignment) {}
    bool isReadOnly() const { return m_readOnly; }
    // Sets the box and its editor together; do not set the editor's state directly.
    void setReadOnly(bool on);
    QString specialValueText() const { return m_specialValueText; }
    void setSpecialValueText(const QString &text);
    QString text() const;
    bool isAccelerated() const { return m_accelerated; }
    void setAccelerated(bool on) { m_accelerated = on; }
    // Constant, because the text is not checked against anything.
    bool hasAcceptableInput() const { return true; }
    bool keyboardTracking() const { return m_keyboardTracking; }
    void setKeyboardTracking(bool on) { m_keyboardTracking = on; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

public slots:
    void selectAll();
    // Virtual because the box also calls it for its clear key, so an override changes that key as
    // well.
    virtual void clear();

signals:
    // Emitted when the box loses the focus, not when Return is pressed.
    void editingFinished();

protected:
    void initStyleOption(QStyleOptionSpinBox *option) const;
    void layoutEditor();

    // Overrides must pass on what they do not handle, or hover, shortcuts and input methods stop
    // working.
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
#if QT_CONFIG(wheelevent)
    void wheelEvent(QWheelEvent *event) override;
#endif
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void updateHover(const QPoint &position);
    // Fills the cache if it is empty and returns it; withSpecialText makes room for the special
    // value text.
    QSize cachedHint(QSize &cache, bool withSpecialText) const;
    void sendToEditor(QEvent *event);

    // Child of this widget, made in the constructor and deleted by Qt with its parent, so it is
    // never null during use.
    XKQPlainTextEdit *m_editor;
    bool m_frame = true;
    bool m_readOnly = false;
    bool m_wrapping = false;
    bool m_accelerated = false;
    bool m_keyboardTracking = true;
    QString m_specialValueText;
    QAbstractSpinBox::ButtonSymbols m_buttonSymbols = QAbstractSpinBox::UpDownArrows;
    // Part under the pointer at the last hover, press or move; the style highlights it.
    QStyle::SubControl m_hoverControl = QStyle::SC_None;
    // Rectangle of that part, kept so that it can be repainted once the pointer has left it.
    QRect m_hoverRect;
    // Mutable because the const hint methods fill both caches on demand; an empty size means it
    // must be computed again.
    mutable QSize m_cachedSizeHint;
    mutable QSize m_cachedMinimumSizeHint;
};
