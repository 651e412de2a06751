// Writes a colour or a texture into every EDO record a containment row stands for (a floor, a
// specialty of a floor, an element type of a floor, an EDO), all in one model operation: a
// write the record engine refuses cancels the operation, so no EDO keeps half of a change.
#pragma once

#include "DLXTreeItemModel.h"
#include "TVQRecord.h"

#include <QColor>
#include <QString>
#include <QVector>

#include <functional>
#include <vector>

class DLXContainmentModel;
class DLXProject;

class DLXEdoAppearanceAssignment
{
public:
    DLXEdoAppearanceAssignment(DLXProject *project, DLXContainmentModel *tree);

    QVector<TVQRecord> edosOfRow(DLXTreeItemModel::TreeItem *row) const;
    // The ids written, in order; empty when nothing was written. Throws XKQException, with
    // every record as it was, when a write is refused.
    std::vector<quint64> assignColor(DLXTreeItemModel::TreeItem *row, const QColor &color);
    std::vector<quint64> assignTexture(DLXTreeItemModel::TreeItem *row, quint64 textureId);

private:
    std::vector<quint64> writeAll(DLXTreeItemModel::TreeItem *row,
                                  const std::function<void(const TVQRecord &)> &write);

    DLXProject *m_project;
    DLXContainmentModel *m_tree;
};
