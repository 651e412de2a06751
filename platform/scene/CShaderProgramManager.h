#pragma once

#include "CShaderProgram.h"

#include <CRefPtr.h>

#include <map>
#include <string>

namespace vmk {

// The process's shader programs by name.
class CShaderProgramManager
{
public:
    // The lighting of both faces of a surface, which the renderer's own program always does;
    // the name exists so that effects can ask for it.
    static constexpr const wchar_t *kTwoSideLighting = L"GPUTwoSideLighting";
    // The same lighting for textured surfaces (the renderer's program samples the textures).
    static constexpr const wchar_t *kTwoSideLightingTextured = L"GPUTwoSideLightingTextured";

    static CShaderProgramManager &GetInstance();

    void Register(CShaderProgram *program);
    // A registered program, or null.
    CShaderProgram *Find(const std::wstring &name) const;
    // A registered program, or one of the built-in ones made on first use; null for other
    // names.
    CShaderProgram *GetOrCreate(const std::wstring &name);
    // Drops every program (at the end of a view's life).
    void ReleasePrograms() { m_programs.clear(); }

private:
    std::map<std::wstring, CRefPtr<CShaderProgram>> m_programs;
};

} // namespace vmk
