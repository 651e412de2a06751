#pragma once

#include <string>

namespace vmk {

class CCommand;

using CommandCreator = CCommand *(*)();

// What the command factory keeps for one registered command.
struct GRegObjInfo
{
    CommandCreator creator = nullptr;
    std::wstring name;
    int kind = 0;
    int reserved = 0;
};

} // namespace vmk
