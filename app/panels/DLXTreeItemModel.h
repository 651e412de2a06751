// A one-column item model of keyed nodes, one tree level per kind of object, with tri-state
// check handling: a check state set on a node is pushed down to the levels that take part and
// summed up into every ancestor, between a "before" and an "after" signal.
#pragma once

#include <QAbstractItemModel>
#include <QPair>
#include <QVariant>
#include <QVector>

#include <optional>
#include <vector>

class DLXTreeItemModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    class TreeItem
    {
    public:
        TreeItem(int level, quint64 key, DLXTreeItemModel *model = nullptr);
        ~TreeItem();
        TreeItem(const TreeItem &) = delete;
        TreeItem &operator=(const TreeItem &) = delete;

        int level() const { return m_level; }
        quint64 key() const { return m_key; }
        Qt::ItemFlags flags() const { return m_flags; }
        TreeItem *parent() const { return m_parent; }
        DLXTreeItemModel *model() const { return m_model; }

        int childCount() const { return int(m_children.size()); }
        // Null for a row out of range.
        TreeItem *child(int row) const;
        int row() const;
        int indexOfChild(const TreeItem *child) const;
        int indexOfChildKey(quint64 key) const;

        // Qt::EditRole is stored and read as Qt::DisplayRole.
        QVariant data(int role) const;
        void setData(const QVariant &value, int role);
        int checkState() const;

        bool isCheckable() const { return m_flags & Qt::ItemIsUserCheckable; }
        bool isEnabled() const { return m_flags & Qt::ItemIsEnabled; }
        bool isSelectable() const { return m_flags & Qt::ItemIsSelectable; }
        void setCheckable(bool on);
        void setEnabled(bool on) { m_flags.setFlag(Qt::ItemIsEnabled, on); }
        void setSelectable(bool on) { m_flags.setFlag(Qt::ItemIsSelectable, on); }
        void setCheckState(int state);

        // Structural changes notify no view: callers showing the tree bracket them with the
        // model's row notifications.
        TreeItem *addChild(quint64 key, const QVariant &value, int role);
        // Takes ownership, moving the item from its former parent; the adopted subtree's levels
        // and model follow its new place. An ancestor of this item is refused.
        void appendChild(TreeItem *item);
        // Deletes the child's subtree; a row out of range does nothing.
        void removeChild(int row);
        void update();

    private:
        friend class DLXTreeItemModel;
        void adoptInto(TreeItem *parent);
        // Stores without announcing; true when the value changed.
        bool storeData(const QVariant &value, int role);
        TreeItem *detachChild(int row);

        int m_level;
        int m_row = -1; // kept with the children vector: rows are asked for every change
        quint64 m_key;
        QVector<QPair<int, QVariant>> m_roles;
        Qt::ItemFlags m_flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        TreeItem *m_parent = nullptr;
        std::vector<TreeItem *> m_children;
        DLXTreeItemModel *m_model;
    };

    explicit DLXTreeItemModel(QObject *parent = nullptr);
    ~DLXTreeItemModel() override;

    TreeItem *rootItem() { return &m_root; }
    // The root for an index without a place or model; null for a foreign index, a null
    // internal pointer or a row out of range.
    TreeItem *itemFromIndex(const QModelIndex &index) const;
    QModelIndex indexFromItem(const TreeItem *item) const;
    void itemChanged(TreeItem *item);

    // Breadth-first below start; start itself is never a match.
    TreeItem *findItem(quint64 key, TreeItem *start) const;
    bool setDataByKey(const QVariant &value, int role, quint64 key, TreeItem *start);
    QVector<TreeItem *> itemsAtLevel(int level, TreeItem *start) const;
    // Only items whose stored check state equals state (any int, -1 too); none without one.
    QVector<TreeItem *> itemsAtLevelWithCheckState(int level, int state, TreeItem *start) const;
    QVector<quint64> keysAtLevelWithCheckState(int level, int state, TreeItem *start) const;
    TreeItem *ancestorAtLevel(int level, TreeItem *item) const;
    // Checks the listed keys and unchecks the rest of start's subtree, then sums up the states;
    // no check-state signal. Rows of levels without check boxes get no state and are not entered.
    void checkItemsByKeys(const QVector<quint64> &keys, TreeItem *start);

    virtual bool isCheckableLevel(int level) const;
    virtual bool isCheckLeafLevel(int level) const;

    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void signalBeforeCheckStateChanged(DLXTreeItemModel::TreeItem *item, int oldState);
    void signalCheckStateChanged(DLXTreeItemModel::TreeItem *item, int newState);

private:
    friend class TreeItem;
    void pushCheckStateDown(TreeItem *item, int state);
    void announceChildren(TreeItem *parent);
    void announceSubtree(TreeItem *start);
    void sumCheckStatesUp(TreeItem *from);
    // The items of the level below start, in breadth-first order: all of them without a state,
    // otherwise those whose stored check state equals it.
    QVector<TreeItem *> collectAtLevel(int level, std::optional<int> state, TreeItem *start) const;

    TreeItem m_root;
};

Q_DECLARE_METATYPE(DLXTreeItemModel::TreeItem *)

// The row type under the name the tree delegates' signals and their receivers use.
using DLXTreeItem = DLXTreeItemModel::TreeItem;
