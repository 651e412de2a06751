// One engine view of a data source and how its records hang under the rows of its master view
// node (detail key) and under each other (parent key, a level tree). Created and deleted only
// by its TVQViewNodeTree.
#pragma once

#include "TVQParsedExpr.h"
#include "TVQTable.h"
#include "TVQView.h"
#include "TVQViewNodeRecordHash.h"

#include <QVector>

class TVQViewNodeTree;

class TVQViewNode
{
public:
    TVQViewNode(const TVQViewNode &) = delete;
    TVQViewNode &operator=(const TVQViewNode &) = delete;

    TVQViewNodeTree *tree() const { return m_tree; }
    const QVector<TVQViewNode *> &children() const { return m_children; }
    TVQViewNode *firstChild() const { return m_children.value(0); }
    TVQView view() const { return m_view; }
    TVQTable table() const { return m_table; }
    bool autoLink() const { return m_autoLink; }
    bool levels() const { return m_levels; }
    bool viewIsTable() const { return m_viewIsTable; }
    TVQViewNode *master() const { return m_master; }
    TVQViewNode *nextSibling() const { return m_nextSibling; }
    int index() const { return m_index; }

    QString detailKeyName() const { return m_detailKeyName; }
    QString masterIndexName() const { return m_masterKeyName; }
    QString parentKeyName() const { return m_parentKeyName; }
    QString ownKeyName() const { return m_ownKeyName; }
    // The parsed detail key when it is an expression rather than a field; empty otherwise.
    const TVQParsedExpr &detailKeyExpression() const { return m_detailKeyExpression; }
    int detailKeyField() const { return m_detailKeyField; }
    int ownKeyField() const { return m_ownKeyField; }
    int parentKeyField() const { return m_parentKeyField; }
    int masterKeyField() const { return m_masterKeyField; }
    int detailKeyIndex() const { return m_detailKeyIndex; }
    int parentKeyIndex() const { return m_parentKeyIndex; }

    void setView(const TVQView &view);
    // Resolves key names, fields and indexes of this node, its following siblings and all
    // their descendants; throws when an automatic master link has no foreign key.
    void prepare();
    void clearKeyHashes();
    TVQViewNodeRecordHash *detailKeyHash();
    TVQViewNodeRecordHash *parentKeyHash();
    TVQViewNodeRecordHash *ownKeyHash();

private:
    friend class TVQViewNodeTree;
    explicit TVQViewNode(TVQViewNodeTree *tree);
    void prepareSelf();
    void resolveAutoLink();
    static TVQViewNodeRecordHash *hashOn(std::unique_ptr<TVQViewNodeRecordHash> &hash,
                                         const TVQView &view, const QString &key);

    TVQViewNodeTree *m_tree;
    QVector<TVQViewNode *> m_children;
    TVQView m_view;
    TVQTable m_table;
    bool m_autoLink = true;
    bool m_levels = true;
    bool m_viewIsTable = false;
    TVQViewNode *m_master = nullptr;
    TVQViewNode *m_priorSibling = nullptr;
    TVQViewNode *m_nextSibling = nullptr;
    int m_index = -1;
    QString m_detailKeyName;
    int m_detailKeyField = -1;
    TVQParsedExpr m_detailKeyExpression;
    int m_detailKeyIndex = -1;
    QString m_ownKeyName;
    int m_ownKeyField = -1;
    QString m_parentKeyName;
    int m_parentKeyField = -1;
    int m_parentKeyIndex = -1;
    QString m_masterKeyName;
    int m_masterKeyField = -1;
    std::unique_ptr<TVQViewNodeRecordHash> m_detailKeyHash;
    std::unique_ptr<TVQViewNodeRecordHash> m_parentKeyHash;
    std::unique_ptr<TVQViewNodeRecordHash> m_ownKeyHash;
};
