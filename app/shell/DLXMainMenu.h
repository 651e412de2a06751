// The main window's drop-down menu. It only emits signals; the main window acts.
#pragma once

#include <QMenu>

class DLXMainMenu : public QMenu
{
    Q_OBJECT

public:
    explicit DLXMainMenu(QWidget *parent);

    // The menu owns the actions these accessors return; callers may change their state but must
    // not delete them.
    QAction *projectManageAction() const { return m_projectManage; }
    QAction *saveAction() const { return m_save; }
    QAction *closeAction() const { return m_close; }
    QAction *settingAction() const { return m_setting; }
    QAction *saveModelAction() const { return m_saveModel; }
    QAction *versionAction() const { return m_version; }

signals:
    void newProject();
    void saveProject();
    void closeProject();
    void undo();
    void redo();
    void saveModel();
    void signalSetting();
    void signalFeedback();
    void signalAbout();

private:
    // Returns the new action, owned by the menu; a click on it emits the given signal of this
    // object.
    QAction *addMenuAction(const QString &text, const QString &icon, void (DLXMainMenu::*signal)());

    // The action pointers have no initialisers: the constructor must assign each one before its
    // loops or an accessor reads it.
    QAction *m_projectManage;
    QAction *m_save;
    QAction *m_close;
    QAction *m_setting;
    QAction *m_undo;
    QAction *m_redo;
    QAction *m_saveModel;
    QAction *m_version;
};
