/*
 * Registers "Pan" and hands the navigate-and-select base its settings; the prompt is merely marked
 * here for translation and stays untranslated.
 */
#include "DLXPanCommand.h"

#include "DLXCommandRegistration.h"

DLX_REGISTER_COMMAND(DLXPanCommand, L"Pan", 2);

DLXPanCommand::DLXPanCommand()
    : DLXNavigateSelectCommand<vmk::CPanCmd>(
          {18,
           QT_TRANSLATE_NOOP("DLXNavigateSelectCommand",
                             "Press left button to pan,click right button to exit,press ESC to "
                             "clear EDO"),
           1})
{}
