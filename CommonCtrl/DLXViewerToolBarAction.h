// One picture button of a tool bar the 3D viewer draws over its scene: a 48 x 48 square whose
// picture follows the button's state (normal, hovered, disabled, checked, checked and
// hovered), with its name as a tool tip after the pointer rests on it for half a second.
#pragma once

#include <CRefPtr.h>
#include <CReferenced.h>

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>

namespace vmk {
class CGroupNode;
class CVisualNode;
} // namespace vmk

class DLXViewerToolBarAction : public QObject, public vmk::CReferenced
{
    Q_OBJECT
public:
    enum Picture { Normal = 0, Hovered = 1, Disabled = 2, Checked = 3, CheckedHovered = 4 };
    static constexpr int kPictureCount = 5;
    static constexpr int kSize = 48;
    static constexpr int kToolTipDelayMs = 500;

    // Pictures 3 and 4 may be empty: the button then has no checked look.
    DLXViewerToolBarAction(const QString &text, const QString &picture0, const QString &picture1,
                           const QString &picture2, const QString &picture3 = QString(),
                           const QString &picture4 = QString());

    // Forgets the pictures the buttons share, so that the next button reads its files again.
    static void clearTextureCache();

    void setCheckable(bool checkable) { m_isCheckable = checkable; }
    bool isCheckable() const { return m_isCheckable; }
    // Only a checkable button changes, and only when the value does.
    void setChecked(bool checked);
    bool isChecked() const { return m_isChecked; }
    void setShown(bool shown);
    bool isShown() const { return m_isShown; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_isEnabled; }
    void setHovered(bool hovered);
    bool isHovered() const { return m_isHovered; }
    // The last button's second picture pair (the full-screen button while the view is full).
    void setAlternate(bool alternate) { m_isAlternate = alternate; }
    bool isAlternate() const { return m_isAlternate; }
    void setLast(bool last) { m_isLast = last; }
    bool isLast() const { return m_isLast; }
    void setToolTip(const QString &text) { m_tipText = text; }
    const QString &toolTip() const { return m_tipText; }

    // Moves the button's centre to (x, y) in the bar's pixels (y upward).
    void setPosition(float x, float y);
    // Shows the one picture the state calls for.
    void updateImages();

    vmk::CGroupNode *groupNode() const { return m_groupNode.get(); }
    // The picture shown now, or -1 when none is (a collapsed bar).
    int visiblePicture() const;
    bool isToolTipPending() const { return m_toolTipTimer.isActive(); }

public slots:
    void slotShowToolTip();

protected:
    ~DLXViewerToolBarAction() override;

private:
    void setPictureVisible(int picture, bool visible);
    void startToolTipDelay();

    vmk::CRefPtr<vmk::CGroupNode> m_groupNode;
    std::array<vmk::CRefPtr<vmk::CVisualNode>, kPictureCount> m_imageNodes;
    bool m_isCheckable = false;
    bool m_isChecked = false;
    bool m_isHovered = false;
    bool m_isShown = true;
    bool m_isEnabled = true;
    bool m_isAlternate = false;
    bool m_isLast = false;
    QString m_tipText;
    QTimer m_toolTipTimer;
};
