// The texture picker's content: "Default Texture", a grid of the project's first 50 textures
// (five to a column) and "Custom Texture" through the material library. It tells a picked
// texture only when it differs from the current one. Buttons show at once; pictures not
// decoded yet show a placeholder until they arrive.
#pragma once

#include "DLXPickerForm.h"

#include <QIcon>
#include <QMultiHash>
#include <QWidget>

#include <functional>

class DLXProject;
class QAction;

class DLXTextureWidget : public QWidget
{
    Q_OBJECT
public:
    DLXTextureWidget(quint64 currentTextureId, quint64 defaultTextureId, bool showDefault,
                     DLXProject *project, QWidget *parent);

    // Whether a button still shows the placeholder of a picture being decoded.
    bool hasPendingPictures() const { return !m_awaitedPictures.isEmpty(); }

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
    // Gives the picture's icon to `show` now, or the placeholder now and the icon later.
    void showTexturePicture(const QString &path, const std::function<void(const QIcon &)> &show);
    void slotTexturePictureReady(const QString &path, const QIcon &icon);

    DLXProject *m_project;
    quint64 m_currentTextureId;
    quint64 m_defaultTextureId;
    DLXPickerForm m_form;
    QMultiHash<QString, std::function<void(const QIcon &)>> m_awaitedPictures;
};
