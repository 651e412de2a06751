// Shows the simple viewer's cursor changes on its widget; the viewer's prompts are not shown.
#pragma once

#include <IObserver.h>

class QWidget;

class GSimpleViewerUIObserver : public vmk::IObserver
{
public:
    explicit GSimpleViewerUIObserver(QWidget *view)
        : m_view(view)
    {}

    void Update(unsigned code, void *data) override;

private:
    QWidget *m_view;
};
