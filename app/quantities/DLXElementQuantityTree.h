// What the element quantity window shows: the quantities of a detail map's EDOs of every
// specialty but the rebar one, as a tree of specialties, element-type categories, element types
// and, as leaves, the quantities summed by description. The nodes live in the table
// "ElementQuantity" (ID, PID to the parent node, Name, Quantity, NodeType, PropValue,
// QuantityType, Unit) of a private model.
#pragma once

#include "DLXEdoDetailMap.h"
#include "TVQModel.h"
#include "TVQTable.h"

#include <QList>

class DLXProject;
class DLXQuantitySheet;

class DLXElementQuantityTree
{
public:
    enum NodeType { Specialty = 1, Category = 2, ElementType = 3, Quantity = 4 };

    DLXElementQuantityTree();

    TVQModel model() const { return m_model; }
    TVQTable table() const { return m_table; }

    // Rebuilds the tree from the quantities of quantity type 0, each rounded to four decimals
    // (half to even) and summed in double precision. An element type sits under the category
    // its project record names; without a record, or when the record's PID names no category,
    // it sits directly under its specialty. A fill without any quantity leaves the tree empty.
    // On a failure the previous tree stays and the exception goes on to the caller.
    void fill(const EdoDetailMap &details, const DLXProject *project);
    void clear();

    // The nodes a search for the text keeps, in the order found: each node whose name contains
    // the text (without regard to case, matched as typed), with its ancestors and, for
    // specialties, categories and element types, its descendants.
    QList<int> search(const QString &text) const;
    // Extend a match list (ids, each once) by the descendants of a node, depth first in table
    // order, or by its ancestors up to the first one already listed.
    void addDescendants(int nodeId, QList<int> &matches) const;
    void addAncestors(int nodeId, QList<int> &matches) const;

    // One row per quantity leaf of the nodes that pass the filter (all for an empty one):
    // specialty, category, element type, quantity, value, unit; an element type without a
    // category shows an empty second column.
    void writeSheet(DLXQuantitySheet &sheet, const QString &filter) const;

private:
    TVQModel m_model;
    TVQTable m_table;
};
