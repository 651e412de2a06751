// The quantity rule page of the import rule dialog: per element type the property names that the
// conversion of a model file collects for quantities. An element type is picked on the left; its
// rules are listed, added and deleted on the right.
#pragma once

#include "TVQModel.h"
#include "TVQRecordList.h"
#include "TVQTable.h"
#include "TVQView.h"

#include <QWidget>

class QAction;
class QGroupBox;
class QHBoxLayout;
class QModelIndex;
class QSplitter;
class QToolBar;
class QVBoxLayout;
class TVQGridDataSource;
class TVQGridDataSourceModel;
class TVQTableView;

class DLXQuantitySettingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DLXQuantitySettingWidget(QWidget *parent = nullptr);
    ~DLXQuantitySettingWidget() override;

    void setModel(const TVQModel &model);
    void initialize();

    int currentElementTypeId() const { return m_elementTypeId; }
    TVQTableView *elementTypeView() const { return m_tableView; }
    TVQTableView *ruleView() const { return m_tableView2; }
    TVQGridDataSource *elementTypeSource() const;
    TVQGridDataSource *ruleSource() const;
    QAction *addAction() const { return m_add; }
    QAction *deleteAction() const { return m_delete; }

public slots:
    void slotElementTypeSelected(const QModelIndex &index);
    void slotAdd();
    void slotDelete();

private:
    void buildForm();
    TVQTable table(const QString &name) const;
    TVQView createView(const QString &tableName, const QString &filter) const;

    int m_elementTypeId = 0;
    TVQRecordList m_deleted;
    QHBoxLayout *m_horizontalLayout = nullptr;
    QSplitter *m_splitter = nullptr;
    QGroupBox *m_groupBox2 = nullptr;
    QVBoxLayout *m_verticalLayout2 = nullptr;
    TVQTableView *m_tableView = nullptr;
    QGroupBox *m_groupBox = nullptr;
    QVBoxLayout *m_verticalLayout = nullptr;
    QToolBar *m_toolBar = nullptr;
    QAction *m_add = nullptr;
    QAction *m_delete = nullptr;
    TVQTableView *m_tableView2 = nullptr;
    TVQModel m_model;
    TVQGridDataSourceModel *m_leftModel = nullptr;
    TVQGridDataSourceModel *m_rightModel = nullptr;
};
