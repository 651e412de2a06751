/*
 * Gathers bill quantities of top-level EDOs into a tree, stores it as rows linked by PID, and
 * answers searches and sheet exports from those rows. A fill groups the quantity lists, lets a
 * TreeBuilder collect nodes in memory, then replaces the table's rows in one transaction.
 * Searching, extending a match list and writing a sheet go the other way: each call reads the
 * whole table into a StoredTree of its own. Both directions share two conventions: a parent's row
 * is appended before its children's, and a specialty has a null PID, which is read back as -1.
 */
#include "DLXElementQuantityTree.h"

#include "DLXEdoQuantity.h"
#include "DLXElementTypeCache.h"
#include "DLXProject.h"
#include "DLXQuantityExcelExport.h"
#include "DLXQuantityModel.h"
#include "DLXTopLevelEdos.h"
#include "TVQEnums.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QVector>

#include <cmath>

namespace {

struct ElementQuantityTexts
{
    // tr() looks the sheet's texts up under this context name, so changing it would lose their
    // translations.
    Q_DECLARE_TR_FUNCTIONS(DLXEDOElementQuantityWnd)
};

// Four decimals, an exact half to the even neighbour.
double roundedQuantity(double value)
{
    // nearbyint follows the current floating-point rounding mode; half to even is the default one.
    // 0.03125 becomes 312.5, then 312, and returns 0.0312.
    return std::nearbyint(value * 10000.0) / 10000.0;
}

// A node of a fill before it is written; parent is an index into the fill's nodes.
struct NewNode
{
    int parent = -1;
    int type = 0;
    QString name;
    double quantity = 0;
    QString unit;
};

// Collects the nodes of one fill in memory, so that the table is touched only once the tree is
// complete.
class TreeBuilder
{
public:
    // Returns an index and not a reference, because a later append may move the nodes. The parent
    // must already have been added; write depends on that order.
    int add(int parent, int type, const QString &name)
    {
        NewNode node;
        node.parent = parent;
        node.type = type;
        node.name = name;
        m_nodes.append(node);
        return m_nodes.size() - 1;
    }

    // Sums the lists of one element type into one leaf per description. The lookup lives for this
    // call only, so the same description under another element type gets its own leaf.
    void addQuantities(int elementTypeNode, const QVector<const EdoDetailList *> &lists)
    {
        QHash<QString, int> leafOfDescription;
        for (const EdoDetailList *list : lists) {
            for (const DLXEdoDetailInfo *info : *list) {
                const auto *quantity = dynamic_cast<const DLXEdoQuantity *>(info);
                if (!quantity || !quantity->m_isBillOfQuantities)
                    continue;
                int leaf = leafOfDescription.value(quantity->m_description, -1);
                if (leaf < 0) {
                    leaf = add(elementTypeNode, DLXElementQuantityTree::Quantity,
                               quantity->m_description);
                    // The unit comes from the first quantity with this description; later ones add
                    // only their value.
                    m_nodes[leaf].unit = quantity->m_unit;
                    leafOfDescription.insert(quantity->m_description, leaf);
                    ++m_leafCount;
                }
                // Each value is rounded before it is added: 0.00004 twice gives 0, where rounding
                // the sum would give 0.0001.
                m_nodes[leaf].quantity += roundedQuantity(quantity->m_quantity);
            }
        }
    }

    // Nothing when no quantity made a leaf.
    void write(const TVQTable &table) const
    {
        // Specialty and element type nodes are added before their quantities are looked at, so
        // nodes can exist without a single leaf.
        if (m_leafCount == 0)
            return;
        // Runs parallel to m_nodes and turns a parent's index into its record id. The parent's
        // entry is already there because parents precede their children.
        QVector<int> ids;
        ids.reserve(m_nodes.size());
        for (const NewNode &node : m_nodes) {
            const TVQRecord record = table.newRecord();
            if (node.parent >= 0)
                record.setAsInteger(QStringLiteral("PID"), ids[node.parent]);
            record.setAsString(QStringLiteral("Name"), node.name);
            record.setAsInteger(QStringLiteral("NodeType"), node.type);
            if (node.type == DLXElementQuantityTree::Quantity) {
                record.setAsFloat(QStringLiteral("Quantity"), node.quantity);
                record.setAsString(QStringLiteral("Unit"), node.unit);
            }
            table.appendRecord(record);
            ids.append(record.id());
        }
    }

private:
    QVector<NewNode> m_nodes;
    int m_leafCount = 0;
};

// The tree as the table holds it, read once.
struct StoredTree
{
    struct Node
    {
        int id = 0;
        int parent = -1; // -1 for a specialty
        int type = 0;
        QString name;
        // Stays an invalid variant when the column is null, which keeps a node without a quantity
        // apart from one whose sum is 0.
        QVariant quantity;
        QString unit;
    };

    explicit StoredTree(const TVQTable &table)
    {
        const int count = table.recordCount();
        nodes.reserve(count);
        for (int i = 0; i < count; ++i) {
            const TVQRecord record = table.record(i);
            Node node;
            node.id = record.id();
            node.parent =
                record.isNull(QStringLiteral("PID")) ? -1 : record.asInteger(QStringLiteral("PID"));
            node.type = record.asInteger(QStringLiteral("NodeType"));
            node.name = record.asString(QStringLiteral("Name"));
            if (!record.isNull(QStringLiteral("Quantity")))
                node.quantity = record.asFloat(QStringLiteral("Quantity"));
            node.unit = record.asString(QStringLiteral("Unit"));
            indexOf.insert(node.id, nodes.size());
            // The index must be taken before the node is appended, when the current size is still
            // its future position.
            children[node.parent].append(nodes.size());
            nodes.append(node);
        }
    }

    // The id must be one of the table's: for an unknown id the lookup falls back to index 0, so
    // callers check indexOf first or pass an id taken from the tree.
    const Node &node(int id) const { return nodes[indexOf.value(id)]; }

    QVector<Node> nodes;               // in table order
    QHash<int, int> indexOf;           // id -> index
    QHash<int, QVector<int>> children; // parent id (-1 for roots) -> indexes, in table order
};

// The match list of a search: ids in the order listed, each once.
class MatchList
{
public:
    // Starts from ids already listed, which keep their place at the front. Only a reference to the
    // tree is held, so the tree must outlive the list.
    explicit MatchList(const StoredTree &tree, const QList<int> &listed = {})
        : m_tree(tree)
        , m_listed(listed.cbegin(), listed.cend())
        , m_ids(listed)
    {}

    // Returns false for an id already listed; both walks below use that answer to stop.
    bool list(int id)
    {
        if (m_listed.contains(id))
            return false;
        m_listed.insert(id);
        m_ids.append(id);
        return true;
    }

    // Lists the nodes below the id but not the id itself. A child already listed is skipped
    // together with its subtree.
    void addDescendants(int id)
    {
        for (const int child : m_tree.children.value(id)) {
            const int childId = m_tree.nodes[child].id;
            if (list(childId))
                addDescendants(childId);
        }
    }

    // Does not list the id itself, and adds nothing for an id the table does not hold.
    void addAncestors(int id)
    {
        if (!m_tree.indexOf.contains(id))
            return;
        // The condition does the work: list adds the parent, and the climb ends above a specialty
        // (-1) or at the first parent already listed.
        for (int parent = m_tree.node(id).parent; parent >= 0 && list(parent);
             parent = m_tree.node(parent).parent) {
        }
    }

    QList<int> ids() const { return m_ids; }

private:
    const StoredTree &m_tree;
    QSet<int> m_listed;
    QList<int> m_ids;
};

} // namespace

// The table handle is taken from the model, so m_model has to stay declared before m_table.
DLXElementQuantityTree::DLXElementQuantityTree()
    : m_model(
          createQuantityModel(QStringLiteral("db"), QStringLiteral("mydb"),
                              {{"ElementQuantity",
                                {{"PID", tvq::dtLongInt, tvq::fkForeignKey, -1, "ElementQuantity"},
                                 {"Name", tvq::dtString},
                                 {"Quantity", tvq::dtDouble},
                                 {"NodeType", tvq::dtLongInt},
                                 {"PropValue", tvq::dtString},
                                 {"QuantityType", tvq::dtString},
                                 {"Unit", tvq::dtString}}}}))
    , m_table(quantityTable(m_model, QStringLiteral("ElementQuantity")))
{}

void DLXElementQuantityTree::fill(const EdoDetailMap &details, const DLXProject *project)
{
    // The lists are pointers into the details, valid for this call only. The maps keep their keys
    // sorted, so specialties and element types come out in ascending id order.
    QMap<int, QMap<int, QVector<const EdoDetailList *>>> groups; // specialty, element type
    for (const DLXTopLevelEdo &edo :
         topLevelEdos(details, project ? project->modelDataManager() : nullptr))
        groups[edo.specialtyId][edo.elementTypeId] += edo.lists;
    const TVQTable types = project ? project->table(QStringLiteral("ElementType")) : TVQTable();
    const DLXElementTypeCache *cache = DLXElementTypeCache::instance();

    TreeBuilder tree;
    for (auto specialty = groups.cbegin(); specialty != groups.cend(); ++specialty) {
        if (specialty.key() == kRebarSpecialtyId)
            continue;
        const int specialtyNode = tree.add(-1, Specialty, cache->specialtyName(specialty.key()));
        // Kept per specialty, so a category that serves two specialties gets a node under each.
        QHash<quint64, int> categoryNodes; // parent record's unique id -> node
        for (auto type = specialty->cbegin(); type != specialty->cend(); ++type) {
            int parent = specialtyNode;
            QString name = cache->elementTypeName(type.key());
            const TVQRecord record =
                types.isEmpty() ? TVQRecord()
                                : types.locate(QStringLiteral("ElementTypeID"), type.key());
            // There are three cases: without a record the cached name stays; a record with PID 0
            // supplies its own name; any other PID leads to a category, and the cached name stays.
            const quint64 pid = record.isEmpty() ? 0 : record.asUInt64(QStringLiteral("PID"));
            if (!record.isEmpty() && pid == 0) {
                name = record.asString(QStringLiteral("Name"));
            } else if (pid != 0) {
                auto category = categoryNodes.find(pid);
                if (category == categoryNodes.end()) {
                    const TVQRecord categoryRecord = types.recordByUniqueId(pid);
                    // A PID without a record adds no node, so the element type keeps the specialty
                    // as its parent.
                    if (!categoryRecord.isEmpty())
                        category = categoryNodes.insert(
                            pid, tree.add(specialtyNode, Category,
                                          categoryRecord.asString(QStringLiteral("Name"))));
                }
                if (category != categoryNodes.end())
                    parent = *category;
            }
            tree.addQuantities(tree.add(parent, ElementType, name), type.value());
        }
    }
    // Clearing and writing belong to one transaction, so a failing write also takes back the
    // clearing. When there is no leaf, only the clearing takes effect.
    writeInTransaction(m_model, [&] {
        m_table.clear();
        tree.write(m_table);
    });
}

void DLXElementQuantityTree::clear()
{
    writeInTransaction(m_model, [this] { m_table.clear(); });
}

// In a tree of specialty 1, category 2, element type 3 and leaf 4, a text found only in the name
// of 3 gives 3, 4, 2, 1. Parents are visited before their children, so a node listed as an
// ancestor has already had its turn, and skipping listed nodes loses no descendants.
QList<int> DLXElementQuantityTree::search(const QString &text) const
{
    // Every name contains the empty text, so without this exit the whole tree would match.
    if (text.isEmpty())
        return {};
    const StoredTree tree(m_table);
    MatchList matches(tree);
    for (const StoredTree::Node &node : tree.nodes) {
        if (!node.name.contains(text, Qt::CaseInsensitive))
            continue;
        switch (node.type) {
        case Specialty:
            if (matches.list(node.id))
                matches.addDescendants(node.id);
            break;
        case Category:
        case ElementType:
            if (matches.list(node.id)) {
                matches.addDescendants(node.id);
                matches.addAncestors(node.id);
            }
            break;
        case Quantity:
            if (matches.list(node.id))
                matches.addAncestors(node.id);
            break;
        default:
            break;
        }
    }
    return matches.ids();
}

void DLXElementQuantityTree::addDescendants(int nodeId, QList<int> &matches) const
{
    const StoredTree tree(m_table);
    // The ids passed in count as listed: they stay first, are not repeated, and stop the walk
    // where it meets them.
    MatchList extended(tree, matches);
    extended.addDescendants(nodeId);
    matches = extended.ids();
}

void DLXElementQuantityTree::addAncestors(int nodeId, QList<int> &matches) const
{
    const StoredTree tree(m_table);
    MatchList extended(tree, matches);
    extended.addAncestors(nodeId);
    matches = extended.ids();
}

void DLXElementQuantityTree::writeSheet(DLXQuantitySheet &sheet, const QString &filter) const
{
    sheet.setTitle(ElementQuantityTexts::tr("Element Quantity"));
    sheet.setHeaders(
        {ElementQuantityTexts::tr("Specialty"), ElementQuantityTexts::tr("ElementTypeGroup"),
         ElementQuantityTexts::tr("ElementType"), ElementQuantityTexts::tr("QuantityType"),
         ElementQuantityTexts::tr("Quantity"), ElementQuantityTexts::tr("Unit")});
    const StoredTree tree(m_table);
    // Also empty when a filter selects nothing, which is why shownChildren tests the filter text
    // as well.
    QSet<int> shown;
    if (!filter.isEmpty()) {
        const TVQRecordList records = m_table.selectRecords(filter);
        for (int i = 0; i < records.count(); ++i)
            shown.insert(records.record(i).id());
    }
    // A node is reached only through parents that are shown themselves, so a filter has to let a
    // leaf's ancestors pass too. The pointers stay valid because the tree is not changed any more.
    auto shownChildren = [&](int id) {
        QVector<const StoredTree::Node *> nodes;
        for (const int index : tree.children.value(id)) {
            const StoredTree::Node &node = tree.nodes[index];
            if (filter.isEmpty() || shown.contains(node.id))
                nodes.append(&node);
        }
        return nodes;
    };
    // Row 1 holds the headers.
    int row = 2;
    auto writeRow = [&](const QString &first, const QString &second, const QString &third,
                        const StoredTree::Node &leaf) {
        sheet.setCell(row, 1, first);
        sheet.setCell(row, 2, second);
        sheet.setCell(row, 3, third);
        sheet.setCell(row, 4, leaf.name);
        sheet.setCell(row, 5, leaf.quantity);
        sheet.setCell(row, 6, leaf.unit);
        ++row;
    };
    for (const StoredTree::Node *first : shownChildren(-1)) {
        for (const StoredTree::Node *second : shownChildren(first->id)) {
            for (const StoredTree::Node *third : shownChildren(second->id)) {
                // Under a category the leaves are on the fourth level. An element type directly
                // under its specialty has them on the third, where they have no children; the
                // second node is then the element type and the category column stays empty.
                const auto fourths = shownChildren(third->id);
                if (fourths.isEmpty())
                    writeRow(first->name, QString(), second->name, *third);
                for (const StoredTree::Node *fourth : fourths)
                    writeRow(first->name, second->name, third->name, *fourth);
            }
        }
    }
}
