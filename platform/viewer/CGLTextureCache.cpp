/*
 * Loads image files into OpenGL textures and keeps them keyed by the address of their CTexture.
 * Acquire loads anew when the texture's revision differs from the stored one, and stamps the entry
 * with the caller's generation; Sweep then drops entries bearing another stamp. A generation's
 * Acquire calls must therefore come before its Sweep, with a current context for both.
 */
#include "CGLTextureCache.h"

#include <QImage>

namespace vmk {

namespace {

// Pictures are scaled down to this side: larger ones cost memory and gain nothing on screen.
constexpr int kMaxTextureSide = 4096;

// Values not listed fall back to trilinear filtering. The mipmap levels exist because
// QOpenGLTexture generates them by default when built from an image.
QOpenGLTexture::Filter filterOf(int filter)
{
    switch (filter) {
    case CTexture::eNearest:
        return QOpenGLTexture::Nearest;
    case CTexture::eLinear:
        return QOpenGLTexture::Linear;
    case 3:
        return QOpenGLTexture::NearestMipMapNearest;
    case 4:
        return QOpenGLTexture::NearestMipMapLinear;
    case 5:
        return QOpenGLTexture::LinearMipMapNearest;
    default:
        return QOpenGLTexture::LinearMipMapLinear;
    }
}

QOpenGLTexture::WrapMode wrapOf(int wrap)
{
    switch (wrap) {
    case CTexture::eClamp:
        return QOpenGLTexture::ClampToEdge;
    case CTexture::eMirror:
        return QOpenGLTexture::MirroredRepeat;
    default:
        return QOpenGLTexture::Repeat;
    }
}

} // namespace

std::unique_ptr<QOpenGLTexture> CGLTextureCache::load(const CTexture &texture)
{
    QImage image(QString::fromStdString(texture.Path()));
    if (image.isNull())
        return nullptr;
    // The aspect ratio is kept, so 8192 x 2048 becomes 4096 x 1024.
    if (image.width() > kMaxTextureSide || image.height() > kMaxTextureSide)
        image = image.scaled(kMaxTextureSide, kMaxTextureSide, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    // OpenGL counts texture rows from the bottom.
    auto gl = std::make_unique<QOpenGLTexture>(image.mirrored());
    gl->setMinificationFilter(filterOf(texture.MinFilter()));
    // OpenGL has no mipmap filters for magnification, so everything but eNearest becomes Linear.
    gl->setMagnificationFilter(texture.MagFilter() == CTexture::eNearest ? QOpenGLTexture::Nearest
                                                                         : QOpenGLTexture::Linear);
    gl->setWrapMode(QOpenGLTexture::DirectionS, wrapOf(texture.Wrap(0)));
    gl->setWrapMode(QOpenGLTexture::DirectionT, wrapOf(texture.Wrap(1)));
    return gl;
}

QOpenGLTexture *CGLTextureCache::Acquire(const CTexture &texture, std::uint64_t generation)
{
    auto it = m_entries.find(&texture);
    if (it == m_entries.end() || it->second.revision != texture.Revision()) {
        Entry entry;
        entry.owner = &texture;
        entry.revision = texture.Revision();
        // A failed load is stored as null too, so the file is not read again until the revision
        // changes.
        entry.texture = load(texture);
        it = m_entries.insert_or_assign(&texture, std::move(entry)).first;
    }
    it->second.generation = generation;
    return it->second.texture.get();
}

void CGLTextureCache::Sweep(std::uint64_t generation)
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // Tests for a different stamp, not an older one: sweeping 5 drops both 4 and 6.
        if (it->second.generation != generation)
            it = m_entries.erase(it);
        else
            ++it;
    }
}

} // namespace vmk
