// Writes a colour or a texture into every EDO record a row of the model tree stands for
// (containment: a floor, a specialty or element type of a floor, an EDO; component: a
// specialty, element type or element of a model file, an EDO), all in one model operation: a
// write the record engine refuses cancels the operation, so no EDO keeps half of a change.
// Also works out what the colour and texture menus offer for a row.
#pragma once

#include "DLXTreeItemModel.h"
#include "TVQRecord.h"

#include <QColor>
#include <QString>
#include <QVector>

#include <functional>
#include <vector>

class DLXEdoTreeModel;
class DLXProject;

// What a colour or texture menu opens with.
struct DLXAppearanceOffer
{
    QColor currentColor{0, 0, 0};
    QColor defaultColor{179, 222, 245};
    quint64 currentTexture = ~quint64(0); // no real texture has this id
    quint64 defaultTexture = 0;
    bool showDefault = true;
};

class DLXEdoAppearanceAssignment
{
public:
    // The clicked row belongs to clickedTree; otherTree's rows of the same EDOs follow.
    DLXEdoAppearanceAssignment(DLXProject *project, DLXEdoTreeModel *clickedTree,
                               DLXEdoTreeModel *otherTree = nullptr);

    QVector<TVQRecord> edosOfRow(DLXTreeItemModel::TreeItem *row) const;
    DLXAppearanceOffer offerFor(DLXTreeItemModel::TreeItem *row) const;
    // An element type's stored colour: alpha from its "Transparency" percentage.
    static QColor elementTypeColor(const TVQRecord &elementType);

    // The ids written, in order; empty when nothing was written. Throws XKQException, with
    // every record as it was, when a write is refused.
    std::vector<quint64> assignColor(DLXTreeItemModel::TreeItem *row, const QColor &color);
    std::vector<quint64> assignTexture(DLXTreeItemModel::TreeItem *row, quint64 textureId);

private:
    bool clickedIsComponent() const;
    QVector<TVQRecord> containmentEdos(DLXTreeItemModel::TreeItem *row) const;
    QVector<TVQRecord> componentEdos(DLXTreeItemModel::TreeItem *row) const;
    QVector<TVQRecord> edosOfElements(const QVector<quint64> &floors, int level,
                                      quint64 key) const;
    QVector<quint64> elementsOf(const QVector<quint64> &floors, int level, quint64 key) const;
    TVQRecord edoRecord(quint64 edoId) const;
    TVQRecord elementType(int elementTypeId) const;
    void offerElementType(DLXAppearanceOffer &offer, const TVQRecord &type) const;
    std::vector<quint64> writeAll(
        DLXTreeItemModel::TreeItem *row,
        const std::function<void(const TVQRecord &)> &write,
        const std::function<void(DLXEdoTreeModel *, DLXTreeItemModel::TreeItem *)> &show);
    QVector<DLXEdoTreeModel *> trees() const;

    DLXProject *m_project;
    DLXEdoTreeModel *m_clicked;
    DLXEdoTreeModel *m_other;
};
