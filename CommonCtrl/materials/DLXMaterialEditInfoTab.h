// The "Information" tab of the material edit dialog: the material's name and keywords.
#pragma once

#include "TVQRecord.h"

#include <QWidget>

class DLXProject;
class QLineEdit;

class DLXMaterialEditInfoTab : public QWidget
{
    Q_OBJECT
public:
    explicit DLXMaterialEditInfoTab(QWidget *parent = nullptr);

    void setMaterialRecord(const TVQRecord &material, DLXProject *project, bool newMaterial,
                           quint64 materialGroupId);
    void loadMaterial(const TVQRecord &material);
    // Writes both texts into the record.
    void writeTexts() const;

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *keyWordEdit() const { return m_keyWord; }

private:
    DLXProject *m_project = nullptr;
    TVQRecord m_material;
    int m_newMaterial = 0;
    quint64 m_materialGroupId = 0;
    QLineEdit *m_name;
    QLineEdit *m_keyWord;
};
