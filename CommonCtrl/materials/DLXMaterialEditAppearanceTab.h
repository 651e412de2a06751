// The "Appearance" tab of the material edit dialog: a simple colour with specular level and
// transparency, or a texture picture with its sampling settings, and a preview of either.
#pragma once

#include "TVQRecord.h"

#include <QColor>
#include <QWidget>

#include <vector>

class DLXProject;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

class DLXMaterialEditAppearanceTab : public QWidget
{
    Q_OBJECT
public:
    explicit DLXMaterialEditAppearanceTab(QWidget *parent = nullptr);

    void setMaterialRecord(const TVQRecord &material, DLXProject *project, bool newMaterial,
                           quint64 materialGroupId);
    void loadAppearance(const TVQRecord &material);

    static QString pictureSubFolder(quint64 materialGroupId);
    // Copies the picked picture into the target folder and sets the picture's file and image
    // names to the name it got there. False when the source is missing or the copy fails;
    // copyError() then says why, naming the file.
    bool copyPicture(const QString &source, const QString &targetFolder, bool overwrite);
    QString copyError() const { return m_copyError; }

    // The values the dialog writes.
    int materialTypeIndex() const;
    bool colorPicked() const { return m_colorPicked; }
    bool picturePicked() const { return m_picturePicked; }
    bool environmentColorPicked() const { return m_environmentColorPicked; }
    QColor pickedColor() const { return m_pickedColor; }
    QColor environmentColor() const { return m_environmentColor; }
    QString pictureSourcePath() const { return m_pictureSourcePath; }
    QString pictureTargetFolder() const { return m_pictureTargetFolder; }
    QString imageName() const { return m_imageName; }
    int specularValue() const;
    int transparencyValue() const;
    // The texture's sampling fields (EnvironmentMode, filters, wraps) from the selectors.
    void writeSampling(const TVQRecord &texture) const;

    // The controls the opener sets.
    QComboBox *materialTypeSelector() const { return m_type; }
    QPushButton *colorButton() const { return m_colorButton; }
    QPushButton *pictureButton() const { return m_pictureButton; }
    QPushButton *environmentColorButton() const { return m_environmentColorButton; }
    QSlider *specularSlider() const { return m_specularSlider; }
    QSlider *transparencySlider() const { return m_transparencySlider; }
    QSpinBox *specularSpinBox() const { return m_specularSpin; }
    QSpinBox *transparencySpinBox() const { return m_transparencySpin; }
    QComboBox *environmentModeSelector() const { return m_environmentMode; }
    QLabel *preview() const { return m_preview; }
    // Every control of the tab but the type selector, for watch mode.
    void setEditingEnabled(bool enabled);

public slots:
    void slotOpenColorBox();
    void slotLoadImageFile();
    void slotMaterialTypeChanged(int index);
    void slotEnvironmentModeChanged(int index);
    void slotChangeEnvironmentColor();

private:
    struct SamplingSelector
    {
        QComboBox *box;
        const char *field;
        int offset; // stored value = index + offset
    };

    void buildRows();
    QComboBox *addSelector(int row, const QString &label, const QStringList &items, int index);
    void addRow(int row, const QString &label, QWidget *control);
    void showRows(const std::vector<int> &rows, bool visible);
    void showPreviewColor(const QColor &color);
    void showPreviewPicture(const QString &path);
    void showEnvironmentColor(const QColor &color);
    TVQRecord storedTexture() const;

    QString m_pictureSourcePath;
    QColor m_pickedColor;
    QComboBox *m_type = nullptr;
    bool m_newMaterial = false;
    bool m_colorPicked = false;
    bool m_picturePicked = false;
    QString m_imageName;
    QString m_copyError;
    QString m_subFolder;
    QString m_pictureFileName;
    QString m_pictureTargetFolder;
    DLXProject *m_project = nullptr;
    TVQRecord m_material;
    QLabel *m_preview = nullptr;
    QGridLayout *m_grid = nullptr;
    QPushButton *m_colorButton = nullptr;
    QPushButton *m_pictureButton = nullptr;
    QSlider *m_specularSlider = nullptr;
    QSpinBox *m_specularSpin = nullptr;
    QSlider *m_transparencySlider = nullptr;
    QSpinBox *m_transparencySpin = nullptr;
    QComboBox *m_environmentMode = nullptr;
    QPushButton *m_environmentColorButton = nullptr;
    std::vector<SamplingSelector> m_sampling;
    QColor m_environmentColor;
    bool m_environmentColorPicked = false;
    quint64 m_materialGroupId = 0;
};

// red × 65536 + green × 256 + blue, without alpha.
int colorToRgbInt(const QColor &color);
