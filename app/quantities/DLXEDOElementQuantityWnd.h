// The element quantity window of a set of EDOs: their quantities as a tree of specialties,
// element-type categories, element types and quantities, with a search that keeps the matching
// nodes with their ancestors and descendants, and an export of the tree shown. A host fills it
// with the detail map the element information panel builds.
#pragma once

#include "DLXEdoDetailMap.h"
#include "DLXElementQuantityTree.h"
#include "DLXQuantityWindow.h"

class DLXEDOElementQuantityWnd : public DLXQuantityWindow
{
    Q_OBJECT
public:
    explicit DLXEDOElementQuantityWnd(QWidget *parent = nullptr);
    ~DLXEDOElementQuantityWnd() override;

    // Rebuilds the tree; a search in force is run again on the new tree.
    void loadQuantities(const EdoDetailMap &details);

    const DLXElementQuantityTree &tree() const { return m_tree; }
    // The nodes the last search kept.
    QList<int> matches() const { return m_matches; }
    // Helpers of the search: add a node's descendants or ancestors to the matches.
    void addDescendants(int nodeId) { m_tree.addDescendants(nodeId, m_matches); }
    void addAncestors(int nodeId) { m_tree.addAncestors(nodeId, m_matches); }

public slots:
    // A search without any match leaves the previous filter in force.
    void onFilter() override;
    void onClear() override;

protected:
    void clearRows() override;
    void writeSheet(DLXQuantitySheet &sheet, const QString &filter) const override;

private:
    DLXElementQuantityTree m_tree;
    QList<int> m_matches;
    QString m_searchText; // the search the current filter shows
};
