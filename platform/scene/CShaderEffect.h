#pragma once

#include <CReferenced.h>

#include <map>
#include <string>
#include <vector>

namespace vmk {

// A named uniform value of a shader effect: up to 16 floats (a number, a vector or a matrix).
struct TUniform
{
    std::vector<float> values;
};

// A shader program by name with the uniform values it is drawn with.
class CShaderEffect : public CReferenced
{
public:
    explicit CShaderEffect(std::string programName)
        : m_programName(std::move(programName))
    {}

    const std::string &ProgramName() const { return m_programName; }
    void SetUniform(const std::string &name, const TUniform &value) { m_uniforms[name] = value; }
    // Null when the effect has no value of that name.
    const TUniform *GetUniform(const std::string &name) const;
    const std::map<std::string, TUniform> &Uniforms() const { return m_uniforms; }

private:
    std::string m_programName;
    std::map<std::string, TUniform> m_uniforms;
};

} // namespace vmk
