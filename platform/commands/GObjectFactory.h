#pragma once

#include "GRegObjInfo.h"

#include <map>
#include <memory>
#include <string>

namespace vmk {

// Creates commands by name. Filled at start-up by static registration helpers; a later
// registration of a name replaces the earlier one.
class GObjectFactory
{
public:
    void Register(const std::wstring &name, const GRegObjInfo &info);
    bool Unregister(const std::wstring &name);
    // The record of a name, or null when none is registered.
    const GRegObjInfo *Find(const std::wstring &name) const;
    // A new command of that name, or null when the name is unknown or its creator gives none.
    std::unique_ptr<CCommand> Create(const std::wstring &name) const;

private:
    std::map<std::wstring, GRegObjInfo> m_entries;
};

} // namespace vmk
