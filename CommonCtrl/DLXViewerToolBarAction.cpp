/*
 * Draws one button as up to five textured squares under a single group node and shows at most one
 * of them at a time. The squares share one geometry, and their textures come from a cache keyed by
 * file path. The setters for checked, shown, enabled and hovered store a flag and call
 * updateImages, which turns the flags into node visibility. setCheckable, setAlternate and setLast
 * only store theirs, so a change of the last two shows at the next update. Hovering also runs the
 * timer that brings up the tool tip.
 */
#include "DLXViewerToolBarAction.h"

#include "DLXMainWindow.h"

#include <CGroupNode.h>
#include <CPrimitiveRenderable.h>
#include <CStateSet.h>
#include <CTexture.h>
#include <CTextureManager.h>
#include <CVisualNode.h>

#include <QCursor>
#include <QToolTip>

#include <map>
#include <vector>

namespace {

// The centred square every picture is stretched over, made once for all buttons.
struct ButtonSquare
{
    std::vector<vmk::CVec3f> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<vmk::CVec2f> texCoords;
    std::vector<vmk::CColor> colors;
};

const ButtonSquare &buttonSquare()
{
    // Half of 48 is 24, so the corners lie at -24 and 24 around the origin and setPosition places
    // the button by its centre.
    constexpr float half = DLXViewerToolBarAction::kSize / 2.0f;
    // The triangles 0-1-2 and 0-2-3 share a diagonal. White vertex colours leave the picture's own
    // colours unchanged under the modulate mode.
    static const ButtonSquare square{
        {{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}},
        {0, 1, 2, 0, 2, 3},
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
        {vmk::CColor::White, vmk::CColor::White, vmk::CColor::White, vmk::CColor::White}};
    return square;
}

// Each picture file is read once for every button that shows it.
std::map<QString, vmk::CRefPtr<vmk::CTexture>> &buttonTextures()
{
    static std::map<QString, vmk::CRefPtr<vmk::CTexture>> textures;
    return textures;
}

// The lookup inserts an empty entry for a new path. A load that gives no texture leaves it empty,
// so the next button with that path tries the file again.
vmk::CTexture *buttonTexture(const QString &path)
{
    vmk::CRefPtr<vmk::CTexture> &texture = buttonTextures()[path];
    if (!texture)
        texture = vmk::CTextureManager::GetInstance().LoadFromFile(path.toStdWString());
    return texture.get();
}

// A textured square drawn over the scene with its picture's transparency.
vmk::CRefPtr<vmk::CVisualNode> buttonImageNode(const QString &path)
{
    const ButtonSquare &square = buttonSquare();
    vmk::CRefPtr<vmk::CPrimitiveRenderable> shape(new vmk::CPrimitiveRenderable);
    shape->SetPrimitiveType(vmk::ePrimitiveTriangles);
    shape->SetVertexArray(square.vertices);
    shape->SetIndexArray(square.indices);
    shape->SetTexCoordArray(square.texCoords);
    shape->SetColorArray(square.colors);
    // Without a texture the node is still made, so the first three pictures have a node whether or
    // not their files load.
    vmk::CTexture *texture = buttonTexture(path);
    if (texture) {
        texture->SetFilter(vmk::CTexture::eMagFilter, vmk::CTexture::eLinearMipmapLinear);
        texture->SetFilter(vmk::CTexture::eMinFilter, vmk::CTexture::eLinear);
        texture->SetEnvironmentMode(vmk::CTexture::eModulate);
    }
    shape->GetOrCreateStateSet()->SetTexture(0, texture);

    vmk::CRefPtr<vmk::CVisualNode> node(new vmk::CVisualNode);
    node->AddRenderable(shape.get());
    vmk::CStateSet *look = node->GetOrCreateNodeStateSet();
    look->SetSceneBlending(vmk::CStateSet::eBlendAlpha);
    // Without lighting and depth test the picture keeps its own brightness and is not hidden by
    // scene geometry nearer to the eye.
    look->SetLightingEnabled(false);
    look->SetDepthTestEnabled(false);
    node->Tag().SetPointer(texture);
    return node;
}

} // namespace

DLXViewerToolBarAction::DLXViewerToolBarAction(const QString &text, const QString &picture0,
                                               const QString &picture1, const QString &picture2,
                                               const QString &picture3, const QString &picture4)
    : m_groupNode(new vmk::CGroupNode)
    , m_tipText(text)
{
    // The timer repeats by default; slotShowToolTip stops it, so one delay gives one tip.
    m_toolTipTimer.setInterval(kToolTipDelayMs);
    connect(&m_toolTipTimer, &QTimer::timeout, this, &DLXViewerToolBarAction::slotShowToolTip);
    const std::array<QString, kPictureCount> pictures{picture0, picture1, picture2, picture3,
                                                      picture4};
    for (int i = 0; i < kPictureCount; ++i) {
        // The first three always exist, so that every state shows something.
        if (i > Disabled && pictures[size_t(i)].isEmpty())
            continue;
        m_imageNodes[size_t(i)] = buttonImageNode(pictures[size_t(i)]);
        // Matches the initial flags: shown, enabled, not hovered and not checked. A skipped
        // picture leaves a null node, which the other methods test for.
        m_imageNodes[size_t(i)]->SetVisible(i == Normal);
        m_groupNode->AddChild(m_imageNodes[size_t(i)].get());
    }
}

DLXViewerToolBarAction::~DLXViewerToolBarAction()
{
    m_toolTipTimer.stop();
}

void DLXViewerToolBarAction::clearTextureCache()
{
    buttonTextures().clear();
}

void DLXViewerToolBarAction::setChecked(bool checked)
{
    if (!m_isCheckable || m_isChecked == checked)
        return;
    m_isChecked = checked;
    updateImages();
}

void DLXViewerToolBarAction::setShown(bool shown)
{
    m_isShown = shown;
    updateImages();
}

void DLXViewerToolBarAction::setEnabled(bool enabled)
{
    m_isEnabled = enabled;
    updateImages();
}

void DLXViewerToolBarAction::setHovered(bool hovered)
{
    m_isHovered = hovered;
    updateImages();
    if (m_isHovered)
        startToolTipDelay();
    else
        m_toolTipTimer.stop();
}

// Repeated hover reports do not restart a running delay, so a pointer that keeps moving over the
// button still gets its tip.
void DLXViewerToolBarAction::startToolTipDelay()
{
    if (m_isShown && !m_toolTipTimer.isActive())
        m_toolTipTimer.start();
}

void DLXViewerToolBarAction::setPosition(float x, float y)
{
    const vmk::CMatrix4f place = vmk::CMatrix4f::Translation(vmk::CVec3f(x, y, 0));
    // The hidden pictures move too, so a later change of state needs no new placing.
    for (const vmk::CRefPtr<vmk::CVisualNode> &node : m_imageNodes) {
        if (node)
            node->SetTransform(place);
    }
}

void DLXViewerToolBarAction::setPictureVisible(int picture, bool visible)
{
    if (const vmk::CRefPtr<vmk::CVisualNode> &node = m_imageNodes[size_t(picture)])
        node->SetVisible(visible);
}

void DLXViewerToolBarAction::updateImages()
{
    const bool active = m_isShown && m_isEnabled;
    // Here the checked and enabled flags do not count. Checked is the picture under the pointer
    // and CheckedHovered the resting one, the reverse of their use below.
    if (m_isLast && m_isAlternate) {
        for (const int picture : {Normal, Hovered, Disabled})
            setPictureVisible(picture, false);
        setPictureVisible(Checked, m_isHovered && m_isShown);
        setPictureVisible(CheckedHovered, m_isShown && !m_isHovered);
        return;
    }
    // The conditions exclude one another. A shown, enabled, checked and hovered button that is not
    // the last shows only CheckedHovered; a button that is not shown has all five off.
    setPictureVisible(Normal, !m_isChecked && !m_isHovered && active);
    setPictureVisible(Hovered, !m_isChecked && m_isHovered && active);
    setPictureVisible(Disabled, m_isShown && !m_isEnabled);
    // The last button keeps its second pair for the alternate state.
    setPictureVisible(Checked, !m_isLast && m_isChecked && !m_isHovered && active);
    setPictureVisible(CheckedHovered, !m_isLast && m_isChecked && m_isHovered && active);
}

int DLXViewerToolBarAction::visiblePicture() const
{
    for (int i = 0; i < kPictureCount; ++i) {
        if (m_imageNodes[size_t(i)] && m_imageNodes[size_t(i)]->IsVisible())
            return i;
    }
    return -1;
}

void DLXViewerToolBarAction::slotShowToolTip()
{
    // Leaving the button stops the timer, but collapsing the bar through setShown does not, so
    // both flags are tested again here.
    if (m_isHovered && m_isShown)
        QToolTip::showText(QCursor::pos(), m_tipText, DLXMainWindow::instance());
    m_toolTipTimer.stop();
}
