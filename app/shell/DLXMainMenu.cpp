/*
 * Fills the drop-down menu once, in the constructor, passing every entry through one helper that
 * ties its picture and text to a signal of this class. A click therefore leaves as a signal, and
 * no command runs here. The main window later switches the project entries through the accessors.
 */
#include "DLXMainMenu.h"

#include "DLXAppPaths.h"
#include "DLXShellPictures.h"

DLXMainMenu::DLXMainMenu(QWidget *parent)
    : QMenu(parent)
{
    m_projectManage = addMenuAction(tr("Project manage"), QStringLiteral("menu_ProjectManager.png"),
                                    &DLXMainMenu::newProject);
    m_save = addMenuAction(tr("Save Project"), QStringLiteral("menu_Save.png"),
                           &DLXMainMenu::saveProject);
    m_close = addMenuAction(tr("Close Project"), QStringLiteral("menu_exit.png"),
                            &DLXMainMenu::closeProject);
    m_setting =
        addMenuAction(tr("Setting"), QStringLiteral("seting.png"), &DLXMainMenu::signalSetting);
    addSeparator();
    m_undo = addMenuAction(tr("Undo"), QStringLiteral("menu_Undo.png"), &DLXMainMenu::undo);
    m_redo = addMenuAction(tr("Redo"), QStringLiteral("menu_Redo.png"), &DLXMainMenu::redo);
    addSeparator();
    m_saveModel = addMenuAction(tr("Save TVQ Model"), QStringLiteral("menu_saveas.png"),
                                &DLXMainMenu::saveModel);
    m_version =
        addMenuAction(tr("Version"), QStringLiteral("version.png"), &DLXMainMenu::signalAbout);
    // These are the four actions DLXMainWindow::setBtnStatus switches together; they start
    // disabled until it enables them.
    for (QAction *disabled : {m_save, m_close, m_setting, m_saveModel})
        disabled->setEnabled(false);
    // Visibility is separate from enabling: setBtnStatus(true) enables m_saveModel, yet the entry
    // stays hidden.
    for (QAction *hidden : {m_undo, m_redo, m_saveModel})
        hidden->setVisible(false);
}

QAction *DLXMainMenu::addMenuAction(const QString &text, const QString &icon,
                                    void (DLXMainMenu::*signal)())
{
    QAction *action = addAction(QIcon(shellPicture(mainWindowResourcePath(icon))), text);
    // Connects signal to signal; triggered's checked argument is dropped because the target takes
    // none.
    connect(action, &QAction::triggered, this, signal);
    return action;
}
