// The navigation tree: group rows and, under them, the rows of the modules the registry can
// create. Choosing a module row emits the registry positions of the previous and chosen module.
#pragma once

#include <QMap>
#include <QTreeWidget>

class DLXNavigateTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit DLXNavigateTreeWidget(QWidget *parent = nullptr);

    QTreeWidgetItem *addGroupItem(const QString &caption);
    // Under the first group of that caption; nothing without one or without a registry entry.
    void addModuleItem(const QString &groupCaption, const QString &code, const QString &caption);
    // Under the item at the point; nothing where there is no item.
    QTreeWidgetItem *addItemAt(const QPoint &point, const QString &caption,
                               const QString &iconFile);
    void setGroupExpanded(const QString &caption, bool expanded);
    // Makes the row of the module with that code current.
    void setCurrentModule(const QString &code);

signals:
    void ActiveModuleChanged(int previous, int next);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private slots:
    void handleMousePress(QTreeWidgetItem *item);
    void responseItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);

private:
    QTreeWidgetItem *groupItem(const QString &caption) const;
    bool isModuleItem(QTreeWidgetItem *item) const { return m_positions.contains(item); }

    QMap<QTreeWidgetItem *, int> m_positions;
    QTreeWidgetItem *m_lastModuleItem = nullptr;
    Qt::MouseButton m_pressedButton = Qt::NoButton;
};
