#pragma once

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_3_3_Core>

#include <memory>

namespace vmk {

// The model's last picture (colour and depth) in a framebuffer of the renderer's own, so that a
// frame in which little changed can draw that part alone and copy the picture on. What the
// picture was drawn with is kept beside it as a key; any other key needs a whole new picture.
template<typename Key>
class CGLKeptFrame
{
public:
    // Binds the framebuffer, made anew (and so emptied) when the size changed. Answers whether
    // it holds the picture of `key`.
    bool Bind(int width, int height, const Key &key)
    {
        if (!m_fbo || m_fbo->width() != width || m_fbo->height() != height) {
            m_fbo.reset();
            QOpenGLFramebufferObjectFormat format;
            format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
            m_fbo = std::make_unique<QOpenGLFramebufferObject>(width, height, format);
            m_valid = false;
        }
        m_fbo->bind();
        return m_valid && m_key == key;
    }
    bool IsMade() const { return m_fbo != nullptr; }
    // Whether the framebuffer could be made (a size beyond the driver's limits cannot).
    bool IsUsable() const { return m_fbo && m_fbo->isValid(); }
    // The framebuffer holds the picture of `key` now.
    void Keep(const Key &key)
    {
        m_key = key;
        m_valid = true;
    }
    // Something drew without it: the next frame is drawn whole.
    void Invalidate() { m_valid = false; }
    void Release()
    {
        m_fbo.reset();
        m_valid = false;
    }
    // Copies the colours into a framebuffer of the same size and binds that one.
    void CopyTo(QOpenGLFunctions_3_3_Core &gl, GLuint target)
    {
        const int w = m_fbo->width(), h = m_fbo->height();
        // Qt's note of the bound framebuffer is let go before the target is bound by hand.
        m_fbo->release();
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo->handle());
        gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        gl.glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, target);
    }

private:
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    Key m_key{};
    bool m_valid = false;
};

} // namespace vmk
