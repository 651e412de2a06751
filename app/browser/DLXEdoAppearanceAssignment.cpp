/*
 * Turns a clicked row of a model tree into the EDO records it stands for and writes one colour or
 * texture into them. Collecting comes first and depends on the kind of tree: containment rows
 * become table filters, component rows go through the elements placed on a model file's floors.
 * The write then runs as a single model operation, and the loaded rows of the trees take the new
 * look only after it has ended. What a menu offers for a row is worked out separately and writes
 * nothing. Tables are taken from the project at each use, so only the three pointers are held
 * between calls.
 */
#include "DLXEdoAppearanceAssignment.h"

#include "DLXComponentModel.h"
#include "DLXContainmentModel.h"
#include "DLXProject.h"
#include "TVQRecordList.h"
#include "TVQTable.h"
#include "XKQException.h"

#include <QCoreApplication>
#include <QSet>

#include <map>

namespace {

// Adds to what the vector already holds, so a caller can gather several filters into one list.
// Matches keep the order in which selectRecords returns them, and an empty table adds nothing.
void appendSelection(QVector<TVQRecord> &records, const TVQTable &table, const QString &filter)
{
    if (table.isEmpty())
        return;
    const TVQRecordList selected = table.selectRecords(filter);
    for (int i = 0; i < selected.count(); ++i)
        records.append(selected.recordAt(i));
}

} // namespace

// The pointers are kept but not owned, so the project and both trees must outlive this object. The
// project and the other tree may be null; the clicked tree may not, because it is used without a
// test.
DLXEdoAppearanceAssignment::DLXEdoAppearanceAssignment(DLXProject *project,
                                                       DLXEdoTreeModel *clickedTree,
                                                       DLXEdoTreeModel *otherTree)
    : m_project(project)
    , m_clicked(clickedTree)
    , m_other(otherTree)
{}

// The two trees number their levels by different enums, so a row's level means nothing until this
// has told which enum applies. The actual type of the clicked tree decides.
bool DLXEdoAppearanceAssignment::clickedIsComponent() const
{
    return qobject_cast<DLXComponentModel *>(m_clicked) != nullptr;
}

// With no project or no EDO table the result is an empty record, the same as callers have to
// expect for an unknown id, so they test isEmpty() before reading a field.
TVQRecord DLXEdoAppearanceAssignment::edoRecord(quint64 edoId) const
{
    const TVQTable edos = m_project ? m_project->table(QStringLiteral("EDO")) : TVQTable();
    return edos.isEmpty() ? TVQRecord() : edos.locate(QStringLiteral("EDOID"), edoId);
}

TVQRecord DLXEdoAppearanceAssignment::elementType(int elementTypeId) const
{
    const TVQTable types = m_project ? m_project->table(QStringLiteral("ElementType")) : TVQTable();
    return types.isEmpty() ? TVQRecord()
                           : types.locate(QStringLiteral("ElementTypeID"), elementTypeId);
}

// The entry point for collecting. It rejects a null row or project here, which is why
// containmentEdos and componentEdos use both without testing them.
QVector<TVQRecord> DLXEdoAppearanceAssignment::edosOfRow(DLXTreeItemModel::TreeItem *row) const
{
    if (!row || !m_project)
        return {};
    // An EDO row has the EDOID as its key in either tree, so it is settled before the level
    // switches, which therefore have no case for EDO rows.
    if (m_clicked->isEdoRow(row)) {
        const TVQRecord edo = edoRecord(row->key());
        return edo.isEmpty() ? QVector<TVQRecord>() : QVector<TVQRecord>{edo};
    }
    return clickedIsComponent() ? componentEdos(row) : containmentEdos(row);
}

// Builds a filter on the EDO table from the keys of the row and its ancestors. Rows above a floor
// reach the default case and give an empty list, which writeAll takes as nothing to write.
QVector<TVQRecord> DLXEdoAppearanceAssignment::containmentEdos(DLXTreeItemModel::TreeItem *row) const
{
    QVector<TVQRecord> records;
    const TVQTable edos = m_project->table(QStringLiteral("EDO"));
    const QString pair = QStringLiteral("(FloorID = %1) and (ElementTypeID = %2)");
    switch (row->level()) {
    case DLXContainmentModel::FloorLevel:
        appendSelection(records, edos, QStringLiteral("FloorID = %1").arg(row->key()));
        break;
    case DLXContainmentModel::SpecialtyLevel: {
        // A specialty row sits directly below its floor, so the parent's key is the FloorID.
        const quint64 floor = row->parent()->key();
        const TVQTable links = m_project->table(QStringLiteral("FloorElementType"));
        if (links.isEmpty())
            break;
        // EDOs are selected by element type here, so the specialty is first resolved to its types
        // through the floor's links. If floor 7 links types 12 and 15 and only 12 has this
        // specialty, the one filter run is (FloorID = 7) and (ElementTypeID = 12).
        const TVQRecordList listed =
            links.selectRecords(QStringLiteral("FloorID = %1").arg(floor));
        for (int i = 0; i < listed.count(); ++i) {
            const int type = listed.recordAt(i).asInteger(QStringLiteral("ElementTypeID"));
            const TVQRecord record = elementType(type);
            if (!record.isEmpty() && record.asUInt64(QStringLiteral("SpecialtyID")) == row->key())
                appendSelection(records, edos, pair.arg(floor).arg(type));
        }
        break;
    }
    case DLXContainmentModel::ElementTypeLevel:
        // Two steps up from an element type, past its specialty, is the floor.
        appendSelection(records, edos, pair.arg(row->parent()->parent()->key()).arg(row->key()));
        break;
    default:
        break;
    }
    return records;
}

// The cast relies on edosOfRow having asked clickedIsComponent first. The row's model file
// supplies the floors, so the same specialty, type or element key under another model file is
// searched on that file's floors instead.
QVector<TVQRecord> DLXEdoAppearanceAssignment::componentEdos(DLXTreeItemModel::TreeItem *row) const
{
    const auto *tree = static_cast<DLXComponentModel *>(m_clicked);
    const DLXTreeItemModel::TreeItem *modelFile =
        tree->ancestorAtLevel(DLXComponentModel::ModelFileLevel, row);
    const QVector<quint64> floors = tree->floorIds(modelFile);
    switch (row->level()) {
    case DLXComponentModel::SpecialtyLevel:
    case DLXComponentModel::ElementTypeLevel:
    case DLXComponentModel::ElementLevel:
        return edosOfElements(floors, row->level(), row->key());
    default:
        return {};
    }
}

// The elements of a specialty or element type on the floors (an element row: that element),
// then their EDOs floor by floor, each table read in one pass however many floors and
// elements there are.
QVector<TVQRecord> DLXEdoAppearanceAssignment::edosOfElements(const QVector<quint64> &floors,
                                                              int level, quint64 key) const
{
    QVector<TVQRecord> records;
    const TVQTable edos = m_project->table(QStringLiteral("EDO"));
    if (edos.isEmpty())
        return records;
    QVector<quint64> elements;
    if (level == DLXComponentModel::ElementLevel)
        elements.append(key);
    else
        elements = elementsOf(floors, level, key);

    // Positions are stored rather than bare ids because they serve twice: to test membership while
    // scanning the EDO table and to sort the result afterwards.
    QHash<quint64, int> elementOrder;
    for (int i = 0; i < elements.size(); ++i)
        elementOrder.insert(elements.at(i), i);
    QHash<quint64, int> floorOrder;
    for (int i = 0; i < floors.size(); ++i)
        floorOrder.insert(floors.at(i), i);
    // (floor position, element position) -> the EDOs of that pair in record order.
    std::map<std::pair<int, int>, QVector<TVQRecord>> byPair;
    // The element is tested first, and a record is kept only when its floor is wanted as well.
    // EDOs of a wanted element on a floor outside the list are passed over.
    for (int i = 0; i < edos.recordCount(); ++i) {
        const TVQRecord edo = edos.recordAt(i);
        const auto element = elementOrder.constFind(edo.asUInt64(QStringLiteral("ElementID")));
        if (element == elementOrder.constEnd())
            continue;
        const auto floor = floorOrder.constFind(edo.asUInt64(QStringLiteral("FloorID")));
        if (floor != floorOrder.constEnd())
            byPair[{*floor, *element}].append(edo);
    }
    // The map iterates in ascending key order, so floor position counts before element position:
    // the pair (0, 1) comes out ahead of (1, 0). An unordered container here would lose the floor
    // by floor order.
    for (const auto &pair : byPair)
        records += pair.second;
    return records;
}

// The elements on those floors whose specialty (or element type) is the key, once each, in
// the order the floors list them.
QVector<quint64> DLXEdoAppearanceAssignment::elementsOf(const QVector<quint64> &floors, int level,
                                                        quint64 key) const
{
    QVector<quint64> elements;
    const TVQTable placed = m_project->table(QStringLiteral("FloorElement"));
    const TVQTable elementTable = m_project->table(QStringLiteral("Element"));
    if (placed.isEmpty() || elementTable.isEmpty())
        return elements;
    QHash<quint64, int> floorOrder;
    for (int i = 0; i < floors.size(); ++i)
        floorOrder.insert(floors.at(i), i);
    // Link records may mix the floors in any order. Grouping them by floor position restores the
    // order of the floor list, while the links of one floor keep their record order.
    std::map<int, QVector<quint64>> byFloor;
    for (int i = 0; i < placed.recordCount(); ++i) {
        const TVQRecord link = placed.recordAt(i);
        const auto floor = floorOrder.constFind(link.asUInt64(QStringLiteral("FloorID")));
        if (floor != floorOrder.constEnd())
            byFloor[*floor].append(link.asUInt64(QStringLiteral("ElementID")));
    }
    QSet<quint64> seen;
    for (const auto &floor : byFloor) {
        for (const quint64 id : floor.second) {
            if (seen.contains(id))
                continue;
            // Noted before the lookup, so an element placed on several floors is looked up once,
            // even if it has no record or belongs elsewhere.
            seen.insert(id);
            const TVQRecord element = elementTable.locate(QStringLiteral("ElementID"), id);
            if (element.isEmpty())
                continue;
            // The level selects the field the key is compared with. Element type ids are read as
            // integers and widened to the 64-bit type of row keys.
            const quint64 owner = level == DLXComponentModel::SpecialtyLevel
                ? element.asUInt64(QStringLiteral("SpecialtyID"))
                : quint64(qint64(element.asInteger(QStringLiteral("ElementTypeID"))));
            if (owner == key)
                elements.append(id);
        }
    }
    return elements;
}

// The low three bytes hold red, green and blue: 0x00B3DEF5 gives 179, 222, 245. The top byte is
// ignored, since alpha comes from the percentage, cut to a whole number: 50 gives 127. A
// percentage outside the range is clamped, so 120 gives 255.
QColor DLXEdoAppearanceAssignment::elementTypeColor(const TVQRecord &elementType)
{
    const quint32 stored = quint32(elementType.asInteger(QStringLiteral("SolidColor")));
    const int alpha = int(elementType.asInteger(QStringLiteral("Transparency")) * 2.55);
    return QColor(int((stored >> 16) & 0xff), int((stored >> 8) & 0xff), int(stored & 0xff),
                  qBound(0, alpha, 255));
}

// An empty record leaves the offer's preset defaults in place, so callers can pass the result of a
// lookup without testing it.
void DLXEdoAppearanceAssignment::offerElementType(DLXAppearanceOffer &offer,
                                                  const TVQRecord &type) const
{
    if (type.isEmpty())
        return;
    offer.defaultColor = elementTypeColor(type);
    offer.defaultTexture = type.asUInt64(QStringLiteral("TextureID"));
}

// Starts from the presets of DLXAppearanceOffer and replaces only what the row can tell. A null
// row or project, or a level without a case, returns the presets unchanged.
DLXAppearanceOffer DLXEdoAppearanceAssignment::offerFor(DLXTreeItemModel::TreeItem *row) const
{
    DLXAppearanceOffer offer;
    if (!row || !m_project)
        return offer;
    if (m_clicked->isEdoRow(row)) {
        // The current colour is the one the row shows, while the current texture comes from the
        // record, because the row keeps a picture and not a texture id.
        offer.currentColor = row->data(DLXEdoTreeModel::ColorRole).value<QColor>();
        const TVQRecord edo = edoRecord(row->key());
        if (!edo.isEmpty()) {
            offer.currentTexture = edo.asUInt64(QStringLiteral("TextureID"));
            offerElementType(offer, elementType(edo.asInteger(QStringLiteral("ElementTypeID"))));
        }
        return offer;
    }
    const int level = row->level();
    if (clickedIsComponent()) {
        if (level == DLXComponentModel::SpecialtyLevel) {
            // A specialty can span several element types, so there is no single default to offer.
            offer.showDefault = false;
        } else if (level == DLXComponentModel::ElementTypeLevel) {
            offerElementType(offer, elementType(int(row->key())));
        } else if (level == DLXComponentModel::ElementLevel) {
            // An element row has no type in its key, so the type of the first EDO found for the
            // element stands for it. Without such an EDO the preset defaults remain.
            const TVQTable edos = m_project->table(QStringLiteral("EDO"));
            const TVQRecord first = edos.isEmpty()
                ? TVQRecord()
                : edos.findFirst(QStringLiteral("ElementID = %1").arg(row->key()));
            if (!first.isEmpty())
                offerElementType(offer,
                                 elementType(first.asInteger(QStringLiteral("ElementTypeID"))));
        }
    } else if (level == DLXContainmentModel::FloorLevel
               || level == DLXContainmentModel::SpecialtyLevel) {
        offer.showDefault = false;
    } else if (level == DLXContainmentModel::ElementTypeLevel) {
        offerElementType(offer, elementType(int(row->key())));
    }
    return offer;
}

// The clicked tree comes first; the other one is left out when null, so loops over the result need
// no test.
QVector<DLXEdoTreeModel *> DLXEdoAppearanceAssignment::trees() const
{
    QVector<DLXEdoTreeModel *> all{m_clicked};
    if (m_other)
        all.append(m_other);
    return all;
}

// Shared by both assignments: write changes one record, show repeats the change on one row. They
// are kept apart so that show runs only once all writes are through.
std::vector<quint64> DLXEdoAppearanceAssignment::writeAll(
    DLXTreeItemModel::TreeItem *row, const std::function<void(const TVQRecord &)> &write,
    const std::function<void(DLXEdoTreeModel *, DLXTreeItemModel::TreeItem *)> &show)
{
    // Collected before the operation opens, so the writes cannot affect which records are chosen.
    // An empty list also covers a null project, so m_project may be used below the check.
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
        // Ending the operation stays inside the try block, so a refusal at this point is cancelled
        // and reported like a refused write.
        model.endOperation();
    } catch (const std::exception &error) {
        model.cancelOperation();
        // The rows show the records again, as the operation left them.
        for (DLXEdoTreeModel *tree : trees()) {
            const QHash<quint64, DLXTreeItemModel::TreeItem *> rows = tree->edoRowsByKey();
            for (const TVQRecord &edo : records)
                tree->loadEdoAppearance(rows.value(edo.asUInt64(QStringLiteral("EDOID"))));
        }
        throw XKQException(QCoreApplication::translate("DLXEdoAppearanceAssignment",
                                                       "The appearance was not changed: %1")
                               .arg(QString::fromUtf8(error.what())));
    }
    // Each tree is walked once for its EDO rows, not searched once per EDO.
    for (DLXEdoTreeModel *tree : trees()) {
        const QHash<quint64, DLXTreeItemModel::TreeItem *> rows = tree->edoRowsByKey();
        for (const quint64 id : written) {
            // Only loaded rows are in the hash, so an EDO below a branch not yet expanded is
            // written but has no row to update.
            if (DLXTreeItemModel::TreeItem *item = rows.value(id))
                show(tree, item);
        }
    }
    return written;
}

std::vector<quint64> DLXEdoAppearanceAssignment::assignColor(DLXTreeItemModel::TreeItem *row,
                                                             const QColor &color)
{
    return writeAll(
        row,
        [color](const TVQRecord &edo) {
            // The value is packed as alpha, red, green, blue, and the cast to int keeps its bits.
            // Half-transparent red, 0x80FF0000, is therefore stored as -2130771968, a negative
            // number that still reads back as the same colour.
            edo.setAsInteger(QStringLiteral("SolidColor"), int(color.rgba()));
        },
        [color](DLXEdoTreeModel *tree, DLXTreeItemModel::TreeItem *item) {
            tree->setItemColor(color, item);
        });
}

// Same course as assignColor. An id of 0 is written like any other, and setItemTexture then clears
// the picture from the rows.
std::vector<quint64> DLXEdoAppearanceAssignment::assignTexture(DLXTreeItemModel::TreeItem *row,
                                                               quint64 textureId)
{
    return writeAll(
        row, [textureId](const TVQRecord &edo) { edo.setAsUInt64(QStringLiteral("TextureID"), textureId); },
        [textureId](DLXEdoTreeModel *tree, DLXTreeItemModel::TreeItem *item) {
            tree->setItemTexture(textureId, item);
        });
}
