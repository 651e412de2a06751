/*
 * Ties two actions to the two quantity windows. The project and the selection are stored as they
 * are reported and decide whether the actions are enabled; details are fetched only when a window
 * is opened. Both slots run the shared open(), which fetches the details, makes the window if
 * needed, fills it and brings it to the front.
 */
#include "DLXQuantityWindowActions.h"

#include "DLXEDOBarQuantityWnd.h"
#include "DLXEDOElementQuantityWnd.h"
#include "DLXEdoDetails.h"
#include "XKQException.h"
#include "XKQMessageBox.h"

#include <QAction>
#include <QWidget>

DLXQuantityWindowActions::DLXQuantityWindowActions(QWidget *owner)
    : QObject(owner)
    , m_owner(owner)
    , m_elementAction(new QAction(tr("Element Quantities"), this))
    , m_rebarAction(new QAction(tr("Rebar Quantities"), this))
{
    // The object names stay fixed while the visible texts are translated.
    m_elementAction->setObjectName(QStringLiteral("ElementQuantities"));
    m_rebarAction->setObjectName(QStringLiteral("RebarQuantities"));
    connect(m_elementAction, &QAction::triggered, this,
            &DLXQuantityWindowActions::openElementQuantities);
    connect(m_rebarAction, &QAction::triggered, this,
            &DLXQuantityWindowActions::openRebarQuantities);
    updateActions();
}

DLXQuantityWindowActions::~DLXQuantityWindowActions() = default;

void DLXQuantityWindowActions::setProject(DLXProject *project)
{
    // Setting the same project again keeps the selection and the rows.
    if (project == m_project)
        return;
    m_project = project;
    m_selection.clear();
    // The rows shown belong to the project before.
    for (DLXQuantityWindow *window :
         {static_cast<DLXQuantityWindow *>(m_elementWindow),
          static_cast<DLXQuantityWindow *>(m_rebarWindow)}) {
        // A window not opened yet needs nothing here: open() gives it the current project when it
        // is made.
        if (!window)
            continue;
        window->setProject(project);
        window->reset();
        if (!project)
            window->close();
    }
    updateActions();
}

void DLXQuantityWindowActions::setSelection(const QList<quint64> &edoIds)
{
    m_selection = edoIds;
    updateActions();
}

void DLXQuantityWindowActions::updateActions()
{
    const bool selected = m_project && !m_selection.isEmpty();
    m_elementAction->setEnabled(selected);
    m_rebarAction->setEnabled(selected);
}

void DLXQuantityWindowActions::openElementQuantities()
{
    open(m_elementWindow, m_elementAction, [](DLXEDOElementQuantityWnd &window, const EdoDetailMap &details) {
        window.loadQuantities(details);
    });
}

void DLXQuantityWindowActions::openRebarQuantities()
{
    open(m_rebarWindow, m_rebarAction, [](DLXEDOBarQuantityWnd &window, const EdoDetailMap &details) {
        window.loadBarDetails(details);
    });
}

// The window pointer is taken by reference so that a window made here is stored in the caller's
// member and used again next time.
template<typename Window, typename Fill>
void DLXQuantityWindowActions::open(Window *&window, const QAction *action, Fill fill)
{
    // The slots are public and can be called directly, even while the actions are disabled.
    if (!m_project || m_selection.isEmpty())
        return;
    DLXEdoDetails details;
    try {
        // Fetched before any window is made, so a failure at the first opening leaves no empty
        // window behind.
        details.fetch(*m_project, m_selection);
    } catch (const XKQException &error) {
        showWarning(error.message(), m_owner);
        return;
    }
    if (!window) {
        window = new Window(m_owner);
        // Without this flag a widget with a parent would be placed inside the owner.
        window->setWindowFlags(Qt::Window);
        window->setWindowTitle(action->text());
        window->resize(640, 420); // room for the tree's columns
        window->setProject(m_project);
    }
    fill(*window, details.map());
    window->show();
    window->raise();
    window->activateWindow();
}
