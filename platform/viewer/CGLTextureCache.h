#pragma once

#include <CRefPtr.h>
#include <CTexture.h>

#include <QOpenGLTexture>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace vmk {

// The OpenGL textures of the textures drawn, loaded from their picture files once (and again
// after CTexture::Reload) and dropped when no longer drawn. Needs the current context.
class CGLTextureCache
{
public:
    // Null when the picture cannot be read: the surface is then drawn untextured.
    QOpenGLTexture *Acquire(const CTexture &texture, std::uint64_t generation);
    void Sweep(std::uint64_t generation);
    void Release() { m_entries.clear(); }

private:
    struct Entry
    {
        CRefPtr<const CTexture> owner;
        unsigned revision = 0;
        std::uint64_t generation = 0;
        std::unique_ptr<QOpenGLTexture> texture;
    };

    static std::unique_ptr<QOpenGLTexture> load(const CTexture &texture);

    std::unordered_map<const CTexture *, Entry> m_entries;
};

} // namespace vmk
