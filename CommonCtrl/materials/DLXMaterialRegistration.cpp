/*
 * Gives the settings dialog a picker that runs the material library and returns the chosen
 * material's id, or 0 when it is cancelled.
 */
#include "DLXMaterialRegistration.h"

#include "DLXMaterialSelect.h"
#include "DLXSettingDlg.h"
#include "XKQDialogs.h"

void registerMaterialDialogs()
{
    DLXSettingDlg::setMaterialPicker([](QWidget *parent, DLXProject *project) -> quint64 {
        DLXMaterialSelect library(parent);
        library.setProject(project);
        library.initUI(true);
        return execDialog(library) == QDialog::Accepted ? library.selectedMaterialID() : 0;
    });
}
