#pragma once

#include "CPropertySet.h"

#include <memory>
#include <string>

namespace vmk {

// The property definitions of one kind of appearance, under its "category": every property
// holding a nested set defines a property of the appearances made from it ("type",
// "default_value" and further keys kept as they are).
class MATTERBANK_EXPORT CAppearanceTemplate : public CPropertySet
{
public:
    CAppearanceTemplate() = default;
    CAppearanceTemplate(const CAppearanceTemplate &) = default;
    CAppearanceTemplate &operator=(const CAppearanceTemplate &) = default;
    ~CAppearanceTemplate() override;

    // A template read from a file (UTF-8 path), or null when the file cannot be read or has no
    // "category"; a text that is not one JSON object raises JsonParseError.
    static std::shared_ptr<CAppearanceTemplate> CreateTemplate(const std::string &path);
    // The built-in "Simple" template: three colours and a shininess.
    static std::shared_ptr<CAppearanceTemplate> CreateSimpleTemplate();

    // The "type" of the named definition; empty when there is none.
    std::string GetPropertyType(const std::string &name) const;
};

using CAppearanceTemplatePtr = std::shared_ptr<CAppearanceTemplate>;

} // namespace vmk
