#include "ShellTestModule.h"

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
