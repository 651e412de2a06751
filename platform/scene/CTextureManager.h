#pragma once

#include "CTexture.h"

#include <CRefPtr.h>

#include <map>
#include <string>

namespace vmk {

// The process's textures by file path, so that each picture is loaded once.
class CTextureManager
{
public:
    static CTextureManager &GetInstance();

    // The texture of a picture file, made on first use; null only for an empty path.
    CTexture *LoadFromFile(const std::wstring &path);
    // The texture of a path loaded before, or null.
    CTexture *Find(const std::wstring &path) const;
    void Remove(const std::wstring &path);
    void Clear() { m_textures.clear(); }

private:
    std::map<std::wstring, CRefPtr<CTexture>> m_textures;
};

} // namespace vmk
