#pragma once

#include <CColor.h>
#include <CReferenced.h>

#include <string>

namespace vmk {

// A picture file used as a texture, with how it is sampled and combined.
class CTexture : public CReferenced
{
public:
    enum EnEnvMode { eDecal = 0, eModulate = 1, eBlend = 2, eReplace = 3, eAdd = 4 };
    enum EnFilter { eNearest = 1, eLinear = 2, eLinearMipmapLinear = 6 };
    enum EnWrap { eClamp = 1, eRepeat = 2, eMirror = 3 };
    // Which filter SetFilter sets, and which direction SetWrap sets.
    enum EnFilterParameter { eMinFilter = 0, eMagFilter = 1 };
    enum EnWrapParameter { eWrapS = 1, eWrapT = 2, eWrapR = 3 };

    explicit CTexture(std::string path = {})
        : m_path(std::move(path))
    {}

    const std::string &Path() const { return m_path; }
    // Grows when the picture must be loaded again.
    unsigned Revision() const { return m_revision; }
    void Reload() { ++m_revision; }

    // The texture's type as the material records store it; kept for the renderer.
    void SetType(int type) { m_type = type; }
    int Type() const { return m_type; }
    void SetEnvironmentMode(int mode) { m_envMode = mode; }
    int EnvironmentMode() const { return m_envMode; }
    void SetEnvironmentColor(const CColor &color) { m_envColor = color; }
    const CColor &EnvironmentColor() const { return m_envColor; }
    // Other parameters than the two filters are ignored.
    void SetFilter(int parameter, int mode)
    {
        if (parameter == eMinFilter)
            m_minFilter = mode;
        else if (parameter == eMagFilter)
            m_magFilter = mode;
    }
    int MinFilter() const { return m_minFilter; }
    int MagFilter() const { return m_magFilter; }
    // Other parameters than the three directions are ignored.
    void SetWrap(int parameter, int mode)
    {
        if (parameter >= eWrapS && parameter <= eWrapR)
            m_wrap[parameter - eWrapS] = mode;
    }
    // The wrap of direction 0 (s), 1 (t) or 2 (r).
    int Wrap(int axis) const { return m_wrap[axis]; }

private:
    std::string m_path;
    unsigned m_revision = 0;
    int m_type = 0;
    int m_envMode = eModulate;
    CColor m_envColor;
    int m_minFilter = eLinearMipmapLinear;
    int m_magFilter = eLinear;
    int m_wrap[3] = {eRepeat, eRepeat, eRepeat};
};

} // namespace vmk
