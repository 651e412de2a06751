#include "DLXEdoAppearanceAssignment.h"

#include "DLXContainmentModel.h"
#include "DLXProject.h"
#include "TVQRecordList.h"
#include "TVQTable.h"
#include "XKQException.h"

#include <QCoreApplication>

namespace {

void appendSelection(QVector<TVQRecord> &records, const TVQTable &table, const QString &filter)
{
    const TVQRecordList selected = table.selectRecords(filter);
    for (int i = 0; i < selected.count(); ++i)
        records.append(selected.recordAt(i));
}

} // namespace

DLXEdoAppearanceAssignment::DLXEdoAppearanceAssignment(DLXProject *project,
                                                       DLXContainmentModel *tree)
    : m_project(project)
    , m_tree(tree)
{}

QVector<TVQRecord> DLXEdoAppearanceAssignment::edosOfRow(DLXTreeItemModel::TreeItem *row) const
{
    QVector<TVQRecord> records;
    const TVQTable edos = m_project ? m_project->table(QStringLiteral("EDO")) : TVQTable();
    if (!row || edos.isEmpty())
        return records;
    const QString pair = QStringLiteral("(FloorID = %1) and (ElementTypeID = %2)");
    switch (row->level()) {
    case DLXContainmentModel::FloorLevel:
        appendSelection(records, edos, QStringLiteral("FloorID = %1").arg(row->key()));
        break;
    case DLXContainmentModel::SpecialtyLevel: {
        const quint64 floor = row->parent()->key();
        const TVQTable links = m_project->table(QStringLiteral("FloorElementType"));
        const TVQTable types = m_project->table(QStringLiteral("ElementType"));
        if (links.isEmpty() || types.isEmpty())
            break;
        const TVQRecordList listed =
            links.selectRecords(QStringLiteral("FloorID = %1").arg(floor));
        for (int i = 0; i < listed.count(); ++i) {
            const int type = listed.recordAt(i).asInteger(QStringLiteral("ElementTypeID"));
            const TVQRecord record = types.locate(QStringLiteral("ElementTypeID"), type);
            if (!record.isEmpty() && record.asUInt64(QStringLiteral("SpecialtyID")) == row->key())
                appendSelection(records, edos, pair.arg(floor).arg(type));
        }
        break;
    }
    case DLXContainmentModel::ElementTypeLevel:
        appendSelection(records, edos, pair.arg(row->parent()->parent()->key()).arg(row->key()));
        break;
    case DLXContainmentModel::EdoLevel:
    case DLXContainmentModel::ChildEdoLevel: {
        const TVQRecord edo = edos.locate(QStringLiteral("EDOID"), row->key());
        if (!edo.isEmpty())
            records.append(edo);
        break;
    }
    default:
        break;
    }
    return records;
}

std::vector<quint64> DLXEdoAppearanceAssignment::writeAll(
    DLXTreeItemModel::TreeItem *row, const std::function<void(const TVQRecord &)> &write)
{
    const QVector<TVQRecord> records = edosOfRow(row);
    std::vector<quint64> written;
    if (records.isEmpty())
        return written;
    const TVQModel model = m_project->model();
    model.beginOperation();
    try {
        for (const TVQRecord &edo : records) {
            write(edo);
            written.push_back(edo.asUInt64(QStringLiteral("EDOID")));
        }
        model.endOperation();
    } catch (const std::exception &error) {
        model.cancelOperation();
        // The rows show the records again, as the operation left them.
        for (const TVQRecord &edo : records) {
            if (auto *item = m_tree->findItem(edo.asUInt64(QStringLiteral("EDOID")), m_tree->rootItem()))
                m_tree->loadEdoAppearance(item);
        }
        throw XKQException(QCoreApplication::translate("DLXEdoAppearanceAssignment",
                                                       "The appearance was not changed: %1")
                               .arg(QString::fromUtf8(error.what())));
    }
    return written;
}

std::vector<quint64> DLXEdoAppearanceAssignment::assignColor(DLXTreeItemModel::TreeItem *row,
                                                             const QColor &color)
{
    std::vector<quint64> ids = writeAll(row, [this, color](const TVQRecord &edo) {
        edo.setAsInteger(QStringLiteral("SolidColor"), int(color.rgba()));
        if (auto *item = m_tree->findItem(edo.asUInt64(QStringLiteral("EDOID")), m_tree->rootItem()))
            m_tree->setItemColor(color, item);
    });
    return ids;
}

std::vector<quint64> DLXEdoAppearanceAssignment::assignTexture(DLXTreeItemModel::TreeItem *row,
                                                               quint64 textureId)
{
    return writeAll(row, [this, textureId](const TVQRecord &edo) {
        edo.setAsUInt64(QStringLiteral("TextureID"), textureId);
        if (auto *item = m_tree->findItem(edo.asUInt64(QStringLiteral("EDOID")), m_tree->rootItem()))
            m_tree->setItemTexture(textureId, item);
    });
}
