#include "DLXNewFloorPrompt.h"

#include "DLXAppContext.h"
#include "DLXNewFloorPromptDlg.h"
#include "XKQDialogs.h"

void showNewFloorPrompt(QWidget *parent)
{
    DLXNewFloorPromptDlg prompt(parent, appContext() ? appContext()->systemModel() : TVQModel());
    if (prompt.isPromptWanted())
        execDialog(prompt);
}
