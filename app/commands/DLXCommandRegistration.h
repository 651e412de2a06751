// Registers a command class under its name in the one command factory while static objects
// are constructed. One line in the command's source file:
//
//     DLX_REGISTER_COMMAND(DLXSelectCommand, L"Select", 5);
//
// The library is linked whole into the program and its tests (an OBJECT library), so the
// linker keeps every registration. A later registration of a name replaces an earlier one.
#pragma once

#include <CCommand.h>
#include <GObjectFactory.h>
#include <GRegHelper.h>

#include <new>
#include <string>

// The name a command is started by (case-sensitive) and its kind, which the framework keeps.
struct DLXCommandKey
{
    std::wstring name;
    int kind;
};

template<class Command>
vmk::CCommand *createDLXCommand()
{
    return new (std::nothrow) Command;
}

// The object's name carries the class name, so registrations of one unity batch differ.
#define DLX_REGISTER_COMMAND(Class, commandName, commandKind)                                    \
    static const vmk::GRegHelper<DLXCommandKey> Class##Registration(                             \
        DLXCommandKey{commandName, commandKind}, &createDLXCommand<Class>,                       \
        &vmk::CCommand::GetFactory())
