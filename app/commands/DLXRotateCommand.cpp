/*
 * Registers "Rotate" and gives its shared drag-and-select base the rotate settings, with a prompt
 * marked for translation in the base's own context.
 */
#include "DLXRotateCommand.h"

#include "DLXCommandRegistration.h"

DLX_REGISTER_COMMAND(DLXRotateCommand, L"Rotate", 3);

DLXRotateCommand::DLXRotateCommand()
    : DLXNavigateSelectCommand<vmk::CRotateCmd>(
          {19,
           QT_TRANSLATE_NOOP("DLXNavigateSelectCommand",
                             "Press left button to rotate,click right button to exit,press ESC "
                             "to clear EDO"),
           4})
{}
