#pragma once

#include <CColor.h>
#include <CReferenced.h>

#include <string>

namespace vmk {

// A picture file used as a texture, with how it is sampled and combined.
class CTexture : public CReferenced
{
public:
    enum EnEnvMode { eDecal = 1, eModulate = 2, eBlend = 3, eReplace = 4, eAdd = 5 };
    enum EnFilter { eNearest = 1, eLinear = 2, eLinearMipmapLinear = 6 };
    enum EnWrap { eClamp = 1, eRepeat = 2, eMirror = 3 };

    explicit CTexture(std::string path = {})
        : m_path(std::move(path))
    {}

    const std::string &Path() const { return m_path; }
    // Grows when the picture must be loaded again.
    unsigned Revision() const { return m_revision; }
    void Reload() { ++m_revision; }

    void SetEnvironmentMode(int mode) { m_envMode = mode; }
    int EnvironmentMode() const { return m_envMode; }
    void SetEnvironmentColor(const CColor &color) { m_envColor = color; }
    const CColor &EnvironmentColor() const { return m_envColor; }
    void SetFilter(int minFilter, int magFilter)
    {
        m_minFilter = minFilter, m_magFilter = magFilter;
    }
    int MinFilter() const { return m_minFilter; }
    int MagFilter() const { return m_magFilter; }
    void SetWrap(int s, int t, int r) { m_wrap[0] = s, m_wrap[1] = t, m_wrap[2] = r; }
    int Wrap(int axis) const { return m_wrap[axis]; }

private:
    std::string m_path;
    unsigned m_revision = 0;
    int m_envMode = eModulate;
    CColor m_envColor;
    int m_minFilter = eLinearMipmapLinear;
    int m_magFilter = eLinear;
    int m_wrap[3] = {eRepeat, eRepeat, eRepeat};
};

} // namespace vmk
