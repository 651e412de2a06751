/*
 * Builds the button row for a tree item and keeps its pictures in step with the item's data. The
 * levels given to the constructor decide which rows get elements and which of those count as EDOs.
 * createElements lays out the row and gives group rows their fixed pictures, while updateElements
 * finds the buttons again by object name and paints an EDO's own colour and texture. Clicks come
 * back through two slots that add the current row and pass it on as signals.
 */
#include "DLXModelTreeItemDelegate.h"

#include "DLXAppPaths.h"
#include "DLXComponentModel.h"
#include "DLXContainmentModel.h"
#include "DLXTreeItemElements.h"

namespace {

// addButton sets these names and updateElements searches by them, so both must use the same
// constants or the EDO pictures stop updating.
const char kColorButtonName[] = "ColorButton";
const char kTextureButtonName[] = "TextureButton";

QPixmap modelTreeButtonPicture(const QString &name)
{
    return DLXEdoTreeModel::cachedPixmap(toolbarIconPath(name));
}

} // namespace

DLXModelTreeItemDelegate::DLXModelTreeItemDelegate(int firstGroupLevel, int firstEdoLevel,
                                                   int lastEdoLevel, QObject *parent)
    : DLXTreeItemDelegate(parent)
    , m_firstGroupLevel(firstGroupLevel)
    , m_firstEdoLevel(firstEdoLevel)
    , m_lastEdoLevel(lastEdoLevel)
{}

bool DLXModelTreeItemDelegate::isEdoLevel(int level) const
{
    // Both ends count. With levels 1, 4 and 5 passed to the constructor, level 3 is a group row
    // and levels 4 and 5 are EDO rows.
    return level >= m_firstEdoLevel && level <= m_lastEdoLevel;
}

DLXTreeItemButton *DLXModelTreeItemDelegate::addButton(DLXTreeItemElement *root,
                                                       const QString &name,
                                                       void (DLXModelTreeItemDelegate::*slot)())
{
    auto *button = new DLXTreeItemButton(root);
    button->setObjectName(name);
    connect(button, &DLXTreeItemButton::signalClicked, this, slot);
    return button;
}

DLXTreeItemElement *DLXModelTreeItemDelegate::createElements(const QStyleOptionViewItem &option,
                                                             TreeItem *item)
{
    // Null for a missing item or a level outside the range means no custom elements, hence no
    // buttons.
    if (!item || item->level() < m_firstGroupLevel || item->level() > m_lastEdoLevel)
        return nullptr;
    auto *root = new DLXTreeItemView;
    auto *picture = new DLXTreeItemPicture(root);
    picture->setPixmap(item->data(Qt::DecorationRole).value<QPixmap>());
    auto *text = new DLXTreeItemLineEdit(root);
    text->setText(item->data(Qt::DisplayRole).toString());
    DLXTreeItemButton *color =
        addButton(root, QLatin1String(kColorButtonName), &DLXModelTreeItemDelegate::slotColorButtonClicked);
    DLXTreeItemButton *texture = addButton(root, QLatin1String(kTextureButtonName),
                                           &DLXModelTreeItemDelegate::slotTextureButtonClicked);
    // EDO buttons stay without a picture here because theirs depends on the item's data, which
    // updateElements reads.
    if (!isEdoLevel(item->level())) {
        color->setPixmap(modelTreeButtonPicture(QStringLiteral("color.png")));
        texture->setPixmap(modelTreeButtonPicture(QStringLiteral("texture_1.png")));
    }
    root->setGeometry(option.rect);
    return root;
}

void DLXModelTreeItemDelegate::updateElements(DLXTreeItemElement *root, TreeItem *item)
{
    if (!root || !item || !isEdoLevel(item->level()))
        return;
    if (auto *color = root->findChild<DLXTreeItemButton *>(QLatin1String(kColorButtonName))) {
        // A new pixmap has undefined contents, so the fill must come before it is used.
        QPixmap swatch(20, 20);
        swatch.fill(item->data(DLXEdoTreeModel::ColorRole).value<QColor>());
        color->setPixmap(swatch);
    }
    if (auto *texture = root->findChild<DLXTreeItemButton *>(QLatin1String(kTextureButtonName))) {
        const QVariant picture = item->data(DLXEdoTreeModel::TexturePixmapRole);
        // An EDO without a texture picture falls back to the icon that group rows show.
        texture->setPixmap(picture.isValid()
                               ? picture.value<QPixmap>()
                               : modelTreeButtonPicture(QStringLiteral("texture_1.png")));
    }
}

void DLXModelTreeItemDelegate::slotColorButtonClicked()
{
    // The click carries no row, so it is taken from currentItem(), and without one nothing is
    // emitted.
    if (currentItem())
        emit signalColorButtonClicked(currentItem());
}

void DLXModelTreeItemDelegate::slotTextureButtonClicked()
{
    if (currentItem())
        emit signalTextureButtonClicked(currentItem());
}

// The level checks compare numbers, so the model's levels must ascend from FloorLevel through
// EdoLevel to ChildEdoLevel.
DLXContainmentItemDelegate::DLXContainmentItemDelegate(QObject *parent)
    : DLXModelTreeItemDelegate(DLXContainmentModel::FloorLevel, DLXContainmentModel::EdoLevel,
                               DLXContainmentModel::ChildEdoLevel, parent)
{}

DLXComponentItemDelegate::DLXComponentItemDelegate(QObject *parent)
    : DLXModelTreeItemDelegate(DLXComponentModel::SpecialtyLevel, DLXComponentModel::EdoLevel,
                               DLXComponentModel::ChildEdoLevel, parent)
{}
