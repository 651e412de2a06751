#pragma once

#include "CShaderProgram.h"

#include <CRefPtr.h>
#include <CReferenced.h>

#include <map>
#include <string>
#include <vector>

namespace vmk {

// A named uniform value of a shader effect: 1 to 4 floats (a number or vector) or 16 (a
// matrix, row-major), or 1 to 4 whole numbers (an int or integer vector, or the texture unit
// of a sampler, which takes no float). Shared by reference, so that a change shows in every
// effect holding it.
class TUniform : public CReferenced
{
public:
    TUniform() = default;
    explicit TUniform(std::vector<float> values)
        : m_values(std::move(values))
    {}
    static TUniform *CreateInteger(std::vector<int> values)
    {
        auto *uniform = new TUniform;
        uniform->m_integers = std::move(values);
        return uniform;
    }

    bool IsInteger() const { return !m_integers.empty(); }
    // Empty for a whole-number uniform.
    const std::vector<float> &Values() const { return m_values; }
    // Empty for a float uniform.
    const std::vector<int> &IntegerValues() const { return m_integers; }
    // The uniform holds these floats from now on.
    void SetValues(std::vector<float> values)
    {
        m_values = std::move(values);
        m_integers.clear();
    }

private:
    std::vector<float> m_values;
    std::vector<int> m_integers;
};

// A shader program with the uniform values it is drawn with. Without a program of its own the
// effect names one that the shader program manager knows.
class CShaderEffect : public CReferenced
{
public:
    CShaderEffect() = default;
    explicit CShaderEffect(std::string programName)
        : m_programName(std::move(programName))
    {}

    void SetShaderProgram(CShaderProgram *program) { m_program = program; }
    // The program set, else the manager's program of the effect's name, else null.
    CShaderProgram *GetShaderProgram() const;
    const std::string &ProgramName() const { return m_programName; }

    // Storing a uniform under a name lets go of the one stored before under that name.
    void SetUniform(const std::string &name, TUniform *value);
    // Null when the effect has no value of that name.
    TUniform *GetUniform(const std::string &name) const;
    const std::map<std::string, CRefPtr<TUniform>> &Uniforms() const { return m_uniforms; }

private:
    std::string m_programName;
    CRefPtr<CShaderProgram> m_program;
    std::map<std::string, CRefPtr<TUniform>> m_uniforms;
};

} // namespace vmk
