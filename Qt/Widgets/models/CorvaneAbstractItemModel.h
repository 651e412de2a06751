#pragma once

#include <QAbstractItemModel>

#include <memory>

class CorvaneAbstractItemModelPrivate;

// Base of the item models: adds check states kept by the model itself (checked, partially
// checked, excluded), optional propagation of a check down to children and up to parents, the
// flags the grid views expect, and a hook for the view's current index. Check states follow
// their rows through inserts, removals, moves and resets.
class CorvaneAbstractItemModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    // Roles beyond Qt::CheckStateRole that other parts of the system pass.
    enum CheckRole { ExcludeRole = 513, IncludeRole = 514, IsExcludedRole = 515 };

    explicit CorvaneAbstractItemModel(QObject *parent = nullptr);
    ~CorvaneAbstractItemModel() override;

    bool isCheckable() const;
    void setCheckable(const bool &on);
    bool isAutoCheckChildren() const;
    void setAutoCheckChildren(const bool &on);
    bool isTristate() const;
    void setTristate(const bool &on);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Called by the record views whenever their current index changes.
    virtual void setCurrentIndex(const QModelIndex &current);

protected:
    CorvaneAbstractItemModel(CorvaneAbstractItemModelPrivate *d, QObject *parent);
    CorvaneAbstractItemModelPrivate *d_func() const { return m_d.get(); }

private:
    bool isOwnIndex(const QModelIndex &index) const;
    bool setCheckState(const QModelIndex &index, const QVariant &value);
    bool checkChildren(const QModelIndex &index, const QVariant &value);
    bool updateParents(const QModelIndex &index, int state);
    void markPartial(QModelIndex index);
    void followStructure();

    std::unique_ptr<CorvaneAbstractItemModelPrivate> m_d;
};
