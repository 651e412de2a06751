/*
 * Hosts loader pages as tabs over a row of two buttons and passes a project change or a refresh on
 * to them. Pages come in through addLoaders, are reached through the IDLXLoaderWnd interface and
 * belong to the tab widget. The OK button lets the visible page load before the window asks to be
 * hidden; the cancel button goes straight to hiding.
 */
#include "DLXModelLoaderWindow.h"

#include "DLXFloorSpecLoaderWnd.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>

DLXModelLoaderWindow::DLXModelLoaderWindow(QWidget *parent, DLXUIEventDispatcher *dispatcher)
    : QWidget(parent)
    , m_dispatcher(dispatcher)
    , m_tabs(new QTabWidget(this))
{
    // A queued signal or a QVariant can carry LoaderType only once the type is registered with Qt
    // at run time.
    qRegisterMetaType<LoaderType>();
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(2, 2, 2, 2);
    auto *ok = new QPushButton(tr("Loading the selected floors"), this);
    // At least 130 wide, and wider where the system font would clip the caption.
    ok->setMinimumWidth(130);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setFixedWidth(80);
    auto *buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Minimum, QSizePolicy::Minimum));
    buttons->addWidget(ok);
    buttons->addItem(new QSpacerItem(10, 20, QSizePolicy::Minimum, QSizePolicy::Minimum));
    buttons->addWidget(cancel);
    buttons->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Minimum));
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    setLayout(layout);
    connect(ok, &QPushButton::clicked, this, &DLXModelLoaderWindow::ResponseOK);
    connect(cancel, &QPushButton::clicked, this, &DLXModelLoaderWindow::ResponseCancel);
}

void DLXModelLoaderWindow::addLoaders(const std::list<LoaderType> &kinds)
{
    for (const LoaderType kind : kinds) {
        if (kind == FloorSpecLoader)
            // "&&": the title's ampersand is shown, not taken as a shortcut mark.
            m_tabs->addTab(
                new DLXFloorSpecLoaderWnd(this, m_dispatcher),
                tr("FLoor & Specialty Loader").replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
}

void DLXModelLoaderWindow::setProject(DLXProject *project)
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        // The tab widget hands out plain QWidget pointers, so the interface is found by a cross
        // cast; a tab that does not implement it gives null and is passed over.
        if (auto *page = dynamic_cast<IDLXLoaderWnd *>(m_tabs->widget(i)))
            page->setProject(project);
    }
}

void DLXModelLoaderWindow::refresh()
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (auto *page = dynamic_cast<IDLXLoaderWnd *>(m_tabs->widget(i)))
            page->refresh();
    }
}

void DLXModelLoaderWindow::ResponseOK()
{
    auto *page = dynamic_cast<IDLXLoaderWnd *>(m_tabs->currentWidget());
    // The page loads while the window is still up; its kind is emitted last, after the request to
    // hide.
    const LoaderType kind = page ? page->load() : NoLoader;
    emit hideLoaderWnd(false);
    emit sigLoaderType(kind);
}

void DLXModelLoaderWindow::ResponseCancel()
{
    emit hideLoaderWnd(false);
}
