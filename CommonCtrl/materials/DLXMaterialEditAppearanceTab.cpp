/*
 * Builds the grid of appearance controls and holds the user's picks until the dialog saves them.
 * Picking a colour or a picture stores the value, sets its flag and calls loadAppearance, which
 * draws the preview from the pick or else from the stored record. The type selector shows one half
 * of the rows and hides the other. m_sampling ties each texture selector to its record field, so
 * loading and writing walk the same table. setMaterialRecord must come before loading, since
 * lookups go through the project and material it stores.
 */
#include "DLXMaterialEditAppearanceTab.h"

#include "DLXAppPaths.h"
#include "DLXMaterialTables.h"
#include "DLXPictureCopy.h"
#include "DLXPictureThumbnail.h"
#include "DLXProject.h"
#include "XKQDialogs.h"
#include "XKQException.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kPreviewSide = 105;
// Rows of the grid.
enum AppearanceRow {
    // These values are the row numbers given to the grid layout, so moving a name moves its row on
    // screen.
    TypeRow,
    ColorRow,
    ImageRow,
    SpecularRow,
    TransparencyRow,
    EnvironmentModeRow,
    EnvironmentColorRow,
    MinFilterRow,
    MagFilterRow,
    AnisotropicRow,
    WrapSRow,
    WrapTRow,
    WrapRRow
};
// TypeRow is in neither list and so stays visible for both types. A new row has to join one of the
// lists, or it will show for both as well.
const std::vector<int> kColorRows = {ColorRow, SpecularRow, TransparencyRow};
const std::vector<int> kPictureRows = {ImageRow,     EnvironmentModeRow, EnvironmentColorRow,
                                       MinFilterRow, MagFilterRow,       AnisotropicRow,
                                       WrapSRow,     WrapTRow,           WrapRRow};

QPushButton *appearanceButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("background-color: white; border-style: outset; "
                                         "border-width: 2px; border-radius: 6px; "
                                         "border-color: green;"));
    return button;
}

// A slider and a spin box that follow each other.
QWidget *sliderPair(QSlider *slider, QSpinBox *spin, int maximum, int value, QWidget *parent)
{
    auto *pair = new QWidget(parent);
    auto *layout = new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    // The caller creates both controls without a parent; from here the pair owns them.
    slider->setParent(pair);
    spin->setParent(pair);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, maximum);
    spin->setRange(0, maximum);
    slider->setValue(value);
    spin->setValue(value);
    // The two connections do not loop: setValue emits valueChanged only when the value really
    // changes, so the second call ends the exchange.
    QObject::connect(slider, &QSlider::valueChanged, spin, &QSpinBox::setValue);
    QObject::connect(spin, qOverload<int>(&QSpinBox::valueChanged), slider, &QSlider::setValue);
    layout->addWidget(slider);
    layout->addWidget(spin);
    return pair;
}

QString rgbText(const QColor &color)
{
    return QStringLiteral("RGB: %1 %2 %3").arg(color.red()).arg(color.green()).arg(color.blue());
}

} // namespace

// Red 255, green 128, blue 0 gives 16711680 + 32768 + 0 = 16744448, or 0xFF8000.
int colorToRgbInt(const QColor &color)
{
    return color.red() * 65536 + color.green() * 256 + color.blue();
}

DLXMaterialEditAppearanceTab::DLXMaterialEditAppearanceTab(QWidget *parent)
    : QWidget(parent)
{
    m_preview = new QLabel(this);
    m_preview->setFixedSize(kPreviewSide, kPreviewSide);
    auto *separator = new QLabel(this);
    QPixmap line(250, 2);
    line.fill(QColor(150, 150, 150));
    separator->setPixmap(line);
    separator->setFixedSize(250, 2);

    m_grid = new QGridLayout;
    m_grid->setColumnMinimumWidth(0, 60);
    m_grid->setColumnMinimumWidth(1, 130);
    m_grid->setHorizontalSpacing(20);
    m_grid->setVerticalSpacing(15);
    m_grid->setContentsMargins(10, 0, 10, 0);
    // Needs m_grid, which addRow fills, and creates the selectors that are connected below.
    buildRows();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_preview, 0, Qt::AlignHCenter);
    layout->addWidget(separator, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    layout->addLayout(m_grid);
    layout->addStretch();

    // Connected after the selectors have their starting index, so neither slot runs during
    // construction. That is why the picture rows are hidden by an explicit call at the end.
    connect(m_type, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DLXMaterialEditAppearanceTab::slotMaterialTypeChanged);
    connect(m_environmentMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DLXMaterialEditAppearanceTab::slotEnvironmentModeChanged);
    showRows(kPictureRows, false);
}

void DLXMaterialEditAppearanceTab::buildRows()
{
    // The order of the items matters: the code takes index 0 as colour and index 1 as texture.
    m_type = addSelector(TypeRow, tr("MaterialType"), {tr("SimpleColor"), tr("TextureImage")}, 0);
    m_colorButton = appearanceButton(tr("Select Color"), this);
    addRow(ColorRow, tr("Color"), m_colorButton);
    connect(m_colorButton, &QPushButton::clicked, this,
            &DLXMaterialEditAppearanceTab::slotOpenColorBox);
    m_pictureButton = appearanceButton(tr("Load Image File"), this);
    addRow(ImageRow, tr("Image"), m_pictureButton);
    connect(m_pictureButton, &QPushButton::clicked, this,
            &DLXMaterialEditAppearanceTab::slotLoadImageFile);

    // Specular runs from 0 to 255, the range of one colour channel, and starts at 0. Transparency
    // runs from 0 to 100 and starts at 100.
    m_specularSlider = new QSlider;
    m_specularSpin = new QSpinBox;
    addRow(SpecularRow, tr("Specular"), sliderPair(m_specularSlider, m_specularSpin, 255, 0, this));
    m_transparencySlider = new QSlider;
    m_transparencySpin = new QSpinBox;
    addRow(TransparencyRow, tr("Transparency"),
           sliderPair(m_transparencySlider, m_transparencySpin, 100, 100, this));

    m_environmentMode = addSelector(EnvironmentModeRow, tr("EnvironmentMode"),
                                    {"DECAL", "MODULATE", "BLEND", "REPLACE", "ADD"}, 1);
    m_environmentColorButton = appearanceButton(tr("Select Environment Color"), this);
    // Matches the starting mode, MODULATE at index 1; slotEnvironmentModeChanged enables the
    // button at BLEND.
    m_environmentColorButton->setEnabled(false);
    m_environmentColorButton->setToolTip(tr("Only BLEND mode can be edited"));
    addRow(EnvironmentColorRow, tr("EnvironmentColor"), m_environmentColorButton);
    connect(m_environmentColorButton, &QPushButton::clicked, this,
            &DLXMaterialEditAppearanceTab::slotChangeEnvironmentColor);

    const QStringList filters = {"NEAREST",
                                 "LINEAR",
                                 "NEAREST_MIPMAP_NEAREST",
                                 "NEAREST_MIPMAP_LINEAR",
                                 "LINEAR_MIPMAP_NEAREST",
                                 "LINEAR_MIPMAP_LINEAR"};
    const QStringList wraps = {"CLAMP", "REPEAT", "MIRROR", "NONE"};
    // The stored value is the item's index plus the offset, so reordering a list would change the
    // meaning of stored records. LINEAR at index 1 is stored as 2, and DISABLE_ANISOTROPIC_FILTER
    // at index 1 with offset 7 as 8.
    m_sampling = {
        {m_environmentMode, "EnvironmentMode", 1},
        {addSelector(MinFilterRow, tr("MinFilterType"), filters, 5), "MinFilterType", 1},
        {addSelector(MagFilterRow, tr("MagFilterType"), filters, 1), "MagFilterType", 1},
        {addSelector(AnisotropicRow, tr("AnisotropicFilterType"),
                     {"MAX_ANISOTROPIC_FILTER", "DISABLE_ANISOTROPIC_FILTER"}, 1),
         "AnisotropicFilterType", 7},
        {addSelector(WrapSRow, tr("WrapModeS"), wraps, 1), "WrapModeS", 1},
        {addSelector(WrapTRow, tr("WrapModeT"), wraps, 1), "WrapModeT", 1},
        {addSelector(WrapRRow, tr("WrapModeR"), wraps, 3), "WrapModeR", 1},
    };
}

QComboBox *DLXMaterialEditAppearanceTab::addSelector(int row, const QString &label,
                                                     const QStringList &items, int index)
{
    auto *box = new QComboBox(this);
    box->addItems(items);
    box->setCurrentIndex(index);
    addRow(row, label, box);
    return box;
}

void DLXMaterialEditAppearanceTab::addRow(int row, const QString &label, QWidget *control)
{
    auto *text = new QLabel(label, this);
    // 100 wide, or wider where a font needs it: a label is never cut.
    text->setFixedHeight(25);
    text->setMinimumWidth(qMax(100, text->sizeHint().width()));
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A slider pair holds two controls and keeps its natural size; the others share one fixed
    // size.
    if (row != SpecularRow && row != TransparencyRow)
        control->setFixedSize(130, 25);
    m_grid->addWidget(text, row, 0, Qt::AlignRight);
    m_grid->addWidget(control, row, 1, Qt::AlignLeft);
}

// Hides or shows the label in column 0 together with the control in column 1. An empty cell yields
// null and is skipped, and addRow puts nothing but widgets into the cells, so widget() is not
// null.
void DLXMaterialEditAppearanceTab::showRows(const std::vector<int> &rows, bool visible)
{
    for (int row : rows) {
        for (int column = 0; column < 2; ++column) {
            if (QLayoutItem *item = m_grid->itemAtPosition(row, column))
                item->widget()->setVisible(visible);
        }
    }
}

// Stores the values without touching the controls; loadAppearance does that. The group id is used
// later to choose the folder for a picked picture.
void DLXMaterialEditAppearanceTab::setMaterialRecord(const TVQRecord &material, DLXProject *project,
                                                     bool newMaterial, quint64 materialGroupId)
{
    m_material = material;
    m_project = project;
    m_newMaterial = newMaterial;
    m_materialGroupId = materialGroupId;
}

// Searches anew on each call, so the result follows changes to the records. It is empty without a
// project or material, and callers must also expect that where no texture is found.
TVQRecord DLXMaterialEditAppearanceTab::storedTexture() const
{
    if (!m_project || m_material.isEmpty())
        return TVQRecord();
    return DLXMaterialTables(m_project).textureOf(
        m_material.asUInt64(QStringLiteral("MaterialID")));
}

// The selector's current type, not the stored one, decides what is loaded, and a pick takes
// precedence over stored values. The texture is found through m_material, so the record passed in
// should be the one given to setMaterialRecord.
void DLXMaterialEditAppearanceTab::loadAppearance(const TVQRecord &material)
{
    if (m_type->currentIndex() == 0) {
        if (!m_newMaterial && !m_colorPicked) {
            // The stored number has no alpha part; the QColor constructor taking a QRgb ignores
            // alpha, so the colour still comes out opaque.
            showPreviewColor(QColor(QRgb(material.asInteger(QStringLiteral("DiffuseColor")))));
            // Takes the red part, bits 16 to 23: 8421504 shifted right by 16 is 128. writeColor
            // puts the same level into all three channels, so one is enough.
            m_specularSlider->setValue((material.asInteger(QStringLiteral("SpecularColor")) >> 16) &
                                       0xff);
            m_transparencySlider->setValue(material.asInteger(QStringLiteral("Transparency")));
        } else {
            // Reached for a new material or after a pick. The sliders are left alone, so levels
            // already set survive the choice of a colour.
            showPreviewColor(m_pickedColor);
        }
        return;
    }
    // Only the preview changes here; the sampling selectors keep their current settings.
    if (m_newMaterial || m_picturePicked) {
        showPreviewPicture(m_pictureSourcePath);
        return;
    }
    // A texture material whose map or texture record is missing shows nothing and asks for a
    // picture on OK.
    const TVQRecord texture = storedTexture();
    if (texture.isEmpty()) {
        m_preview->clear();
        return;
    }
    showPreviewPicture(DLXMaterialTables(m_project).picturePath(material, texture));
    for (const SamplingSelector &selector : m_sampling) {
        // A stored EnvironmentMode of 3 with offset 1 gives index 2, BLEND; a stored 0 gives -1,
        // which no item has. When the mode's index changes, slotEnvironmentModeChanged runs too
        // and updates the colour button.
        const int index = texture.asInteger(QLatin1String(selector.field)) - selector.offset;
        // A value no item shows leaves the selector empty, and OK keeps the stored value.
        selector.box->setCurrentIndex(index >= 0 && index < selector.box->count() ? index : -1);
    }
}

// An invalid colour, as before the first pick, gives a transparent square.
void DLXMaterialEditAppearanceTab::showPreviewColor(const QColor &color)
{
    QPixmap swatch(kPreviewSide, kPreviewSide);
    swatch.fill(color.isValid() ? color : QColor(Qt::transparent));
    m_preview->setPixmap(swatch);
}

void DLXMaterialEditAppearanceTab::showPreviewPicture(const QString &path)
{
    const QPixmap picture =
        pictureThumbnail(path, QSize(kPreviewSide, kPreviewSide), Qt::KeepAspectRatio);
    // Without a thumbnail the preview is emptied, so an earlier picture does not stay on show.
    if (picture.isNull())
        m_preview->clear();
    else
        m_preview->setPixmap(picture);
}

QString DLXMaterialEditAppearanceTab::pictureSubFolder(quint64 materialGroupId)
{
    static const char *const folders[] = {
        "01 Concrete/", "02 Glass/",  "03 Metal/",     "04 Bricks/",    "05 Stone/", "06 Lumber/",
        "07 Paint/",    "08 Carpet/", "09 Wallpaper/", "10 Base Soil/", "11 Other/",
    };
    // The built-in groups are known by the low half of their id.
    const quint32 group = quint32(materialGroupId);
    if (group >= 2 && group <= 12)
        return QLatin1String(folders[group - 2]);
    return QStringLiteral("UserMaterial/");
}

// Relies on slotLoadImageFile having set m_subFolder, which becomes the front part of the image
// name. On failure the file and image names keep their former values.
bool DLXMaterialEditAppearanceTab::copyPicture(const QString &source, const QString &targetFolder,
                                               bool)
{
    QString folder = targetFolder;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_copyError.clear();
    try {
        // Never replaces a picture: the file there is reused or the copy gets a free name.
        m_pictureFileName = copyPictureInto(source, folder);
    } catch (const XKQException &error) {
        m_copyError = error.message();
        return false;
    }
    // Built from the name the copy received, which may differ from the source's: "03 Metal/" and
    // "steel.jpg" give "03 Metal/steel.jpg".
    m_imageName = m_subFolder + m_pictureFileName;
    return true;
}

int DLXMaterialEditAppearanceTab::materialTypeIndex() const
{
    return m_type->currentIndex();
}

int DLXMaterialEditAppearanceTab::specularValue() const
{
    return m_specularSlider->value();
}

int DLXMaterialEditAppearanceTab::transparencyValue() const
{
    return m_transparencySlider->value();
}

// The reverse of the loop in loadAppearance: index 5 of MinFilterType is stored as 6. An empty
// selector has index -1 and is passed over.
void DLXMaterialEditAppearanceTab::writeSampling(const TVQRecord &texture) const
{
    for (const SamplingSelector &selector : m_sampling) {
        if (selector.box->currentIndex() >= 0)
            texture.setAsInteger(QLatin1String(selector.field),
                                 selector.box->currentIndex() + selector.offset);
    }
}

void DLXMaterialEditAppearanceTab::setEditingEnabled(bool enabled)
{
    // The list type is spelled out because the pointers are of different classes and no common
    // type could be deduced.
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_colorButton, m_pictureButton, m_specularSlider, m_specularSpin, m_transparencySlider,
             m_transparencySpin, m_environmentColorButton})
        control->setEnabled(enabled);
    for (const SamplingSelector &selector : m_sampling)
        selector.box->setEnabled(enabled);
}

// Cancelling yields an invalid colour and leaves an earlier pick in place. The flag is set before
// loadAppearance, which otherwise would show the stored colour of an existing material.
void DLXMaterialEditAppearanceTab::slotOpenColorBox()
{
    const QColor color = getColor(QColor(), this);
    if (!color.isValid())
        return;
    m_pickedColor = color;
    m_colorPicked = true;
    loadAppearance(m_material);
}

void DLXMaterialEditAppearanceTab::slotLoadImageFile()
{
    // The file dialog matches its patterns whatever the case of a name's letters.
    const QString path = getOpenFileName(this, tr("Load Image File"), QStringLiteral("."),
                                         QStringLiteral("Image files (*.jpg *.png);;All files (*.*)"));
    // Cancelling keeps the path picked before, if there is one; the names below are then derived
    // from it again. With no path at all, m_picturePicked stays false.
    if (!path.isEmpty())
        m_pictureSourcePath = path;
    m_pictureFileName = QFileInfo(m_pictureSourcePath).fileName();
    m_subFolder = pictureSubFolder(m_materialGroupId);
    // Needs the project and group id from setMaterialRecord. Nothing is copied yet: the dialog
    // passes this folder to copyPicture on OK.
    m_pictureTargetFolder =
        (m_project ? projectFolderPath(m_project->projectId()) : QString()) + m_subFolder;
    // Provisional, since copyPicture sets it again from the name the file gets in the target
    // folder.
    m_imageName = m_subFolder + m_pictureFileName;
    if (!m_pictureSourcePath.isEmpty()) {
        m_picturePicked = true;
        loadAppearance(m_material);
    }
}

// Changes just the visible rows. Picks and levels of the hidden type are kept, so switching back
// loses none of them.
void DLXMaterialEditAppearanceTab::slotMaterialTypeChanged(int)
{
    const bool colour = m_type->currentIndex() == 0;
    showRows(kColorRows, colour);
    showRows(kPictureRows, !colour);
}

void DLXMaterialEditAppearanceTab::slotEnvironmentModeChanged(int index)
{
    // Index 2 is BLEND, the one mode in which the environment colour can be edited.
    if (index != 2) {
        m_environmentColorButton->setEnabled(false);
        m_environmentColorButton->setText(tr("Select Environment Color"));
        return;
    }
    m_environmentColorButton->setEnabled(true);
    QColor shown = m_environmentColor;
    // An existing texture material shows the colour in its texture record. Otherwise
    // m_environmentColor is shown, which reads as RGB 0 0 0 until one is picked.
    if (!m_newMaterial && m_material.asInteger(QStringLiteral("MaterialType")) == 2) {
        const TVQRecord texture = storedTexture();
        if (!texture.isEmpty())
            shown = QColor(QRgb(texture.asInteger(QStringLiteral("EnvironmentColor"))));
    }
    showEnvironmentColor(shown);
}

void DLXMaterialEditAppearanceTab::showEnvironmentColor(const QColor &color)
{
    m_environmentColorButton->setText(rgbText(color));
}

void DLXMaterialEditAppearanceTab::slotChangeEnvironmentColor()
{
    const QColor color = getColor(QColor(), this);
    if (!color.isValid())
        return;
    m_environmentColor = color;
    showEnvironmentColor(color);
    // Tells the dialog to overwrite the stored environment colour; cancelling returns earlier and
    // leaves the flag as it was.
    m_environmentColorPicked = true;
}
