// The texture picker's content: "Default Texture", a grid of the project's first 50 textures
// (five to a column) and "Custom Texture" through the material library. It tells a picked
// texture only when it differs from the current one.
#pragma once

#include "DLXPickerForm.h"

#include <QIcon>
#include <QWidget>

class DLXProject;
class QAction;

// The icon of a texture picture, made once per path for the run.
QIcon cachedTextureIcon(const QString &imagePath);
// Makes the icons of the pictures not made yet, decoding them side by side.
void preloadTextureIcons(const QStringList &imagePaths);

class DLXTextureWidget : public QWidget
{
    Q_OBJECT
public:
    DLXTextureWidget(quint64 currentTextureId, quint64 defaultTextureId, bool showDefault,
                     DLXProject *project, QWidget *parent);

signals:
    void signalTextureChanged(quint64 textureId);

public slots:
    void slotPickTexture(QAction *action);
    void slotPickDefaultTexture();
    void slotPickCustomTexture();

private:
    void setupUi();
    void retranslateUi();
    void addTextureButtons();
    void emitIfChanged(quint64 textureId);

    DLXProject *m_project;
    quint64 m_currentTextureId;
    quint64 m_defaultTextureId;
    DLXPickerForm m_form;
};
