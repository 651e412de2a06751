#pragma once

#include <QDialog>
#include <QPointer>

class QSizeGrip;

// The frameless popup of the window combo box: holds any widget, can be resized with a size
// grip and places itself below its combo box, or above it when the screen has no room below.
class XKQComboBoxPopup : public QDialog
{
    Q_OBJECT
public:
    explicit XKQComboBoxPopup(QWidget *parent = nullptr, QWidget *content = nullptr);

    void setWidget(QWidget *widget);
    QWidget *widget() const { return m_content; }
    void setSizeGripEnabled(bool on);
    bool isSizeGripEnabled() const { return m_sizeGripEnabled; }
    QSize sizeHint() const override { return m_preferredSize; }
    // A new preferred size also replaces a size the user gave the popup.
    void setPreferredSize(const QSize &size);
    bool isShownBelow() const { return m_shownBelow; }
    int effectDuration() const { return m_effectDuration; }
    void setEffectDuration(int milliseconds) { m_effectDuration = milliseconds; }
    bool useEffect() const { return m_useEffect; }
    void setUseEffect(bool on) { m_useEffect = on; }
    QSizeGrip *sizeGrip() const { return m_sizeGrip; }

    // Places the popup below (or above) its parent on the parent's screen.
    void position();
    // Plays the downward scroll-in effect when allowed.
    void startEffect();

public slots:
    void show();
    int exec() override;

signals:
    void onHide();
    void shouldShowPopup(bool &value);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeSizeGrip();
    QSize shownSize() const;
    // Resizes the popup as it opens; other resizes while it shows are the user's.
    void resizeItself(const QSize &size);

    QPointer<QWidget> m_content;
    QSizeGrip *m_sizeGrip = nullptr;
    bool m_sizeGripEnabled = false;
    bool m_shownBelow = true;
    QSize m_preferredSize;
    // The size the user last gave the open popup (with its grip); invalid until then.
    QSize m_userSize;
    bool m_resizingItself = false;
    int m_effectDuration = 150;
    bool m_useEffect = true;
};
