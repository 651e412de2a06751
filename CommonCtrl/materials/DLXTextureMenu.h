// A drop-down texture picker: after exec() the opener reads whether a texture was picked and
// which one.
#pragma once

#include <QMenu>

class DLXProject;
class DLXTextureWidget;

class DLXTextureMenu : public QMenu
{
    Q_OBJECT
public:
    DLXTextureMenu(quint64 currentTextureId, quint64 defaultTextureId, bool showDefault,
                   DLXProject *project, QWidget *parent);

    bool isTextureChanged = false;
    quint64 textureId;

    DLXTextureWidget *textureWidget() const { return m_widget; }

public slots:
    void slotTextureChanged(quint64 picked);

private:
    DLXTextureWidget *m_widget;
};
