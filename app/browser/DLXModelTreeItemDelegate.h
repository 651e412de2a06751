// Draws the model tree's rows: the pressed row of a floor-to-EDO level shows its icon, name, a
// colour button and a texture button; a click on either is reported with the row. EDO rows'
// buttons show the EDO's own colour and texture picture.
#pragma once

#include "DLXTreeItemDelegate.h"

class DLXTreeItemButton;

class DLXModelTreeItemDelegate : public DLXTreeItemDelegate
{
    Q_OBJECT
public:
    // Rows from firstGroupLevel to lastEdoLevel get buttons; from firstEdoLevel on they are EDOs.
    DLXModelTreeItemDelegate(int firstGroupLevel, int firstEdoLevel, int lastEdoLevel,
                             QObject *parent);

signals:
    void signalColorButtonClicked(DLXTreeItem *item);
    void signalTextureButtonClicked(DLXTreeItem *item);

public slots:
    void slotColorButtonClicked();
    void slotTextureButtonClicked();

protected:
    DLXTreeItemElement *createElements(const QStyleOptionViewItem &option, TreeItem *item) override;
    void updateElements(DLXTreeItemElement *root, TreeItem *item) override;

private:
    bool isEdoLevel(int level) const;
    DLXTreeItemButton *addButton(DLXTreeItemElement *root, const QString &name,
                                 void (DLXModelTreeItemDelegate::*slot)());

    int m_firstGroupLevel;
    int m_firstEdoLevel;
    int m_lastEdoLevel;
};

// Floors, specialties and element types get the group buttons; EDOs their own.
class DLXContainmentItemDelegate : public DLXModelTreeItemDelegate
{
    Q_OBJECT
public:
    explicit DLXContainmentItemDelegate(QObject *parent = nullptr);
};

// Specialties, element types and elements get the group buttons; EDOs their own.
class DLXComponentItemDelegate : public DLXModelTreeItemDelegate
{
    Q_OBJECT
public:
    explicit DLXComponentItemDelegate(QObject *parent = nullptr);
};
