#pragma once

#include <CReferenced.h>

#include <string>

namespace vmk {

// A named pair of GLSL sources (OpenGL 3.3 core) that shader effects refer to by name.
class CShaderProgram : public CReferenced
{
public:
    CShaderProgram(std::wstring name, std::string vertexSource, std::string fragmentSource)
        : m_name(std::move(name))
        , m_vertex(std::move(vertexSource))
        , m_fragment(std::move(fragmentSource))
    {}

    const std::wstring &Name() const { return m_name; }
    const std::string &VertexSource() const { return m_vertex; }
    const std::string &FragmentSource() const { return m_fragment; }

private:
    std::wstring m_name;
    std::string m_vertex;
    std::string m_fragment;
};

} // namespace vmk
