/*
 * A restored viewpoint sets a flag that promptModelImport() logs and then clears, so runs do not
 * affect each other: restore then prompt logs isNew false, a prompt alone logs true.
 */
#include "ShellTestModule.h"

#include "DLXProgressBar.h"

#include <QApplication>
#include <QLabel>

ShellTestModule::ShellTestModule(QWidget *parent, const QString &name)
    : DLXProjectModuleBase(parent)
    , m_name(name)
{
    auto *page = new QLabel(name, this);
    page->setAlignment(Qt::AlignCenter);
    page->setStyleSheet(QStringLiteral("background:#dfe8f1; font-size:18pt; color:#27405a"));
    setCentralWidget(page);
}

void ShellTestModule::promptModelImport()
{
    bool underJobWindow = false;
    // A progress window that exists but is hidden does not count.
    for (QWidget *window : QApplication::topLevelWidgets())
        underJobWindow |= window->isVisible() && qobject_cast<DLXProgressBar *>(window);
    firstSteps.push_back({!m_restored, underJobWindow});
    m_restored = false;
}
