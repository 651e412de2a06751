/*
 * Builds the reminder dialog and runs it only when it reports being wanted.
 */
#include "DLXNewFloorPrompt.h"

#include "DLXNewFloorPromptDlg.h"
#include "XKQDialogs.h"

void showNewFloorPrompt(QWidget *parent)
{
    DLXNewFloorPromptDlg prompt(parent);
    if (prompt.isPromptWanted())
        execDialog(prompt);
}
