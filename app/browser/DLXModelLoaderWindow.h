// The loader window: tabs of loader panels with OK and Cancel. OK asks the current panel to
// load and reports its kind (NoLoader without a page); both buttons hide the window through
// hideLoaderWnd.
#pragma once

#include <QWidget>

#include <list>

class DLXProject;
class DLXUIEventDispatcher;
class QTabWidget;

// NoLoader: OK was pressed on a window without a loader page, so nothing was loaded.
enum LoaderType : int { NoLoader = -1, FloorSpecLoader = 0 };
Q_DECLARE_METATYPE(LoaderType)

// A page of the loader window.
class IDLXLoaderWnd
{
public:
    virtual ~IDLXLoaderWnd() = default;
    virtual LoaderType load() = 0;
    virtual void setProject(DLXProject *project) = 0;
    virtual void refresh() = 0;
};

class DLXModelLoaderWindow : public QWidget
{
    Q_OBJECT
public:
    DLXModelLoaderWindow(QWidget *parent, DLXUIEventDispatcher *dispatcher);

    // A floor and specialty panel for every 0 in the list; other kinds are skipped.
    void addLoaders(const std::list<LoaderType> &kinds);
    void setProject(DLXProject *project);
    void refresh();

    QTabWidget *tabs() const { return m_tabs; }

signals:
    void hideLoaderWnd(bool bShow = false);
    void sigLoaderType(LoaderType enType);

public slots:
    void ResponseOK();
    void ResponseCancel();

private:
    DLXUIEventDispatcher *m_dispatcher;
    QTabWidget *m_tabs;
};
