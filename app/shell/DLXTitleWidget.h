// The main window's own title bar: logo, project command buttons, the title with the project's
// name, account buttons and window buttons. It only emits signals; the main window acts. A drag
// on it moves the main window, a double-click asks for maximise or restore.
#pragma once

#include <QWidget>

class DLXPushButton;
class QLabel;

class DLXTitleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DLXTitleWidget(QWidget *parent);

    // The application title, followed by "--" and the text when there is one.
    void setTitle(const QString &text);
    QString title() const;
    void retranslate();

    QLabel *separator() const { return m_separator; }
    DLXPushButton *settingsButton() const { return m_settings; }
    DLXPushButton *saveButton() const { return m_save; }
    DLXPushButton *saveAsButton() const { return m_saveAs; }
    DLXPushButton *closeProjectButton() const { return m_closeProject; }
    DLXPushButton *loginButton() const { return m_login; }

signals:
    void showSkin();
    void showMin();
    void showMax();
    void showMainMenu();
    void closeWidget();
    void newProject();
    void openProject();
    void saveProject();
    void saveProjectAs();
    void closeProject();
    void selectSetting();
    void signalSignUp();
    void signalLogin();
    void signalFeedback();
    void showNavigateMenu();
    void undo();
    void redo();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    DLXPushButton *addButton(const QString &picture, void (DLXTitleWidget::*signal)());

    QLabel *m_title;
    QLabel *m_separator;
    DLXPushButton *m_projectManage;
    DLXPushButton *m_undo;
    DLXPushButton *m_redo;
    DLXPushButton *m_save;
    DLXPushButton *m_saveAs;
    DLXPushButton *m_closeProject;
    DLXPushButton *m_navigate;
    DLXPushButton *m_signUp;
    DLXPushButton *m_login;
    DLXPushButton *m_feedback;
    DLXPushButton *m_settings;
    DLXPushButton *m_mainMenu;
    DLXPushButton *m_skin;
    DLXPushButton *m_min;
    DLXPushButton *m_max;
    DLXPushButton *m_close;
    bool m_dragging = false;
    QPoint m_pressPosition;
};
