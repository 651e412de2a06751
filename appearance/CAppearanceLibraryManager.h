#pragma once

#include "CAppearanceLibrary.h"
#include "CAppearanceTemplate.h"

#include <bson/bson.h>

#include <map>
#include <memory>
#include <string>

namespace vmk {

// The root of the appearance library: the "MaterialLibrary" folder beside the program, its
// "Config.json", the templates by category, the system library and the user libraries, library
// files read and saved (strict JSON, saved atomically), colour tables turned into libraries,
// and texture names resolved against the "Textures" folder. Paths are UTF-8. A file that
// cannot be read counts as missing; a file that is not one JSON object raises JsonParseError
// (out of Initialize too, which keeps what it registered before), a value of the wrong kind
// boost::bad_any_cast and a value text its type cannot read boost::bad_lexical_cast.
class MATTERBANK_EXPORT CAppearanceLibraryManager
{
public:
    using Templates = std::map<std::string, CAppearanceTemplatePtr>;
    using Libraries = std::map<std::string, CAppearanceLibraryPtr>;

    // Nested appearances deeper than this are not made: templates that name each other in a
    // cycle end there.
    static constexpr int kMaxNesting = 16;

    CAppearanceLibraryManager() = default;
    CAppearanceLibraryManager(const CAppearanceLibraryManager &) = default;
    CAppearanceLibraryManager &operator=(const CAppearanceLibraryManager &) = default;
    virtual ~CAppearanceLibraryManager();

    // Reads the library folder beside the program.
    bool Initialize();
    // Reads the library folder at the path (for callers and tests that keep it elsewhere).
    bool InitializeFrom(const std::string &rootPath);
    void Destroy();

    CAppearanceTemplatePtr FindTemplate(const std::string &category) const;
    int templateCount() const { return int(m_templates.size()); }
    Templates::const_iterator beginTemplate() const { return m_templates.begin(); }
    Templates::const_iterator endTemplate() const { return m_templates.end(); }
    // Registers a template under its category (false when taken or without one), such as the
    // built-in "Simple".
    bool AddTemplate(const CAppearanceTemplatePtr &appearanceTemplate);

    CAppearanceLibraryPtr GetSystemLibrary() const { return m_systemLibrary; }
    int userLibraryCount() const { return int(m_userLibraries.size()); }
    Libraries::const_iterator beginLibrary() const { return m_userLibraries.begin(); }
    Libraries::const_iterator endLibrary() const { return m_userLibraries.end(); }
    bool AddUserAppearanceLibrary(const CAppearanceLibraryPtr &library);
    CAppearanceLibraryPtr FindUserAppearanceLibrary(const std::string &id) const;

    CAppearanceLibraryPtr LoadAppearanceLibrary(const std::string &path) const;
    bool SaveAppearanceLibrary(const CAppearanceLibraryPtr &library, const std::string &path) const;
    bool GenerateSimpleLibrary(const std::string &tablePath, const std::string &libraryPath) const;

    const std::string &GetTextureLibraryPath() const { return m_textureLibraryPath; }
    // A name holding ':' as it stands; any other under the texture folder.
    std::string ResolvePath(const std::string &textureName) const;

protected:
    bool LoadTemplates(const std::string &path);
    bool LoadAppearanceLibrary(CAppearanceLibrary &library, const std::string &path) const;

    CAppearanceInstancePtr
    CreateAppearanceInstance(const CAppearanceTemplatePtr &appearanceTemplate,
                             const std::string &id) const;
    CAppearanceInstancePtr LoadAppearanceFromJson(const bson_t &object) const;
    CAppearanceInstancePtr LoadAppearanceFromFile(const std::string &path) const;
    bool ToJson(const CAppearanceInstance &instance, bson_t *builder) const;

private:
    CAppearanceInstancePtr createInstance(const CAppearanceTemplatePtr &appearanceTemplate,
                                          const std::string &id, int depth) const;
    void applyValues(CAppearanceInstance &instance, const CPropertySet &values) const;

    Templates m_templates;
    Libraries m_userLibraries;
    CAppearanceLibraryPtr m_systemLibrary;
    std::string m_rootPath;
    std::string m_textureLibraryPath;
};

} // namespace vmk
