#include "GFontBase.h"

#include "GFreeTypeFont.h"
#include "GShxFont.h"
#include "GXFont.h"

#include <StringConvert.h>

#include <cstdio>
#include <cwctype>
#include <filesystem>

namespace vmk {
namespace {

std::wstring text(const wchar_t *value)
{
    return value ? std::wstring(value) : std::wstring();
}

} // namespace

const double GFontBase::FreeTypeFontMappingScale = 0.00084674;

GFontBase::GFontBase(const wchar_t *path)
    : m_fullPath(text(path))
{}

GFontBase::GFontBase(const wchar_t *fontName, const wchar_t *styleName)
    : m_fontName(text(fontName))
    , m_styleName(text(styleName))
{}

GFontBase &GFontBase::operator=(const GFontBase &other)
{
    m_fontType = other.m_fontType;
    m_fullPath = other.m_fullPath;
    m_fontName = other.m_fontName;
    m_styleName = other.m_styleName;
    return *this;
}

GFontBase::~GFontBase() = default;

bool GFontBase::Load()
{
    return m_loaded;
}

double GFontBase::Scaling() const
{
    return 1.0;
}

void GFontBase::SetFullPath(const wchar_t *path)
{
    m_fullPath = text(path);
}

void GFontBase::SetFontName(const wchar_t *name)
{
    m_fontName = text(name);
}

void GFontBase::SetStyleName(const wchar_t *name)
{
    m_styleName = text(name);
}

GFontBase *GFontBase::CreateGFont(const wchar_t *path)
{
    if (!FontExists(path))
        return nullptr;
    const std::wstring fullPath(path);
    const std::size_t dot = fullPath.rfind(L'.');
    std::wstring extension = dot == std::wstring::npos ? fullPath : fullPath.substr(dot + 1);
    for (wchar_t &c : extension)
        c = wchar_t(std::towlower(std::wint_t(c)));
    if (extension == L"qvf")
        return new GXFont(path);
    if (extension == L"shx")
        return new GShxFont(path);
    if (extension == L"ttf" || extension == L"ttc")
        return new GFreeTypeFont(path);
    return nullptr;
}

bool GFontBase::FontExists(const wchar_t *path)
{
    if (!path || !*path)
        return false;
    // A file that does not open for reading cannot be a font; a folder opens on some systems.
    // Opened as the font readers open it: a standard file stream that fails to open trips the
    // undefined-behaviour sanitizer's type check inside the standard library.
    const std::string utf8 = WideToUtf8(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::u8path(utf8), error))
        return false;
    std::FILE *file = std::fopen(utf8.c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

} // namespace vmk
