#include "CShaderEffect.h"

namespace vmk {

const TUniform *CShaderEffect::GetUniform(const std::string &name) const
{
    auto it = m_uniforms.find(name);
    return it == m_uniforms.end() ? nullptr : &it->second;
}

} // namespace vmk
