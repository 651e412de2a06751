// "CreateLabel": each left press asks for a text and places it as a red-line label at the
// pressed point, facing the screen. The command stays for further labels.
#pragma once

#include "DLXRedLinesBaseCommand.h"

#include <functional>

class DLXRichEditDlg;

class DLXCreateLabelCommand : public DLXRedLinesBaseCommand
{
public:
    // Runs the text dialog modally and answers QDialog's result; tests put their own in place.
    using DialogRunner = std::function<int(DLXRichEditDlg &)>;
    static DialogRunner setDialogRunner(DialogRunner runner);

    vmk::EnCommandResult OnDeactivate(bool ending) override;

protected:
    vmk::EnCommandResult onLeftPress(const vmk::CMouseEventArgs &args) override;
};
