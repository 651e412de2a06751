// Creates, changes or shows one material of the project's library: its name and keywords, and a
// simple colour or a texture picture. OK writes the Material record the opener handed in and
// the material's Texture and TextureMap records, after copying a picked picture into the
// project folder.
#pragma once

#include "TVQRecord.h"

#include <QDialog>

class DLXMaterialEditAppearanceTab;
class DLXMaterialEditInfoTab;
class DLXProject;
class QPushButton;
class QTabWidget;

class DLXMaterialEdit : public QDialog
{
    Q_OBJECT
public:
    explicit DLXMaterialEdit(QWidget *parent);

    void setMaterialRecord(const TVQRecord &material, DLXProject *project,
                           quint64 materialGroupId);
    // The type selector's state decides which half of the appearance is loaded.
    void initUI(bool newMaterial, bool watchOnly);

    DLXMaterialEditAppearanceTab *appearanceTab() const { return m_appearanceTab; }
    DLXMaterialEditInfoTab *infoTab() const { return m_infoTab; }

public slots:
    // Checks first, then copies the picture, then writes; a refused OK writes nothing.
    void slotOk();

private:
    // The warning to show, or empty when OK may go on.
    QString refusal() const;
    void writeColor() const;
    // Fills and appends a Texture and a TextureMap record for the material.
    void addTexture() const;
    void writeTexture(const TVQRecord &texture, bool withEnvironmentColor) const;
    void writeCopiedPicture() const;

    DLXProject *m_project = nullptr;
    TVQRecord m_material;
    quint64 m_materialGroupId = 0;
    QTabWidget *m_tabs;
    DLXMaterialEditInfoTab *m_infoTab;
    DLXMaterialEditAppearanceTab *m_appearanceTab;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_newMaterial = true;
};
