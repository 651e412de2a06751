// The dialog in which the rules that steer the conversion of imported model files are edited,
// one tab per import model type: EDO rules (named rule types per element type, each a list of
// conditions), element rules (property names per element type) and, for the model type with id
// 1, quantity rules. Every edit goes into the record model inside one model operation: OK keeps
// it, Cancel undoes it. The dialog also counts how often each property name is entered in an EDO
// rule of a model type (ModelTypeProp), which orders the names offered in the rule grid.
#pragma once

#include "TVQEventSinks.h"
#include "TVQModel.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "TVQView.h"

#include <QDialog>
#include <QMap>
#include <QPoint>

#include <array>

class QAction;
class QCheckBox;
class QHBoxLayout;
class QModelIndex;
class QTabWidget;
class TVQDeleteAction;
class TVQGridDataSource;
class TVQGridDataSourceModel;
class TVQInsertAction;
class TVQTableView;

class DLXImportRuleSetting : public QDialog,
                             public TVQAfterInsertRecordImpl,
                             public TVQAfterUpdateFieldImpl
{
    Q_OBJECT
public:
    // The four grids of a model type's tab.
    enum Grid { EdoMaster = 0, EdoDetail = 1, ElementMaster = 2, ElementDetail = 3 };

    struct ModelTypePage
    {
        std::array<TVQTableView *, 4> views{};
        std::array<TVQGridDataSourceModel *, 4> models{};
        QAction *newRuleType = nullptr;
        TVQDeleteAction *deleteRuleType = nullptr;
        TVQInsertAction *newEdoRule = nullptr;
        TVQDeleteAction *deleteEdoRule = nullptr;
        TVQInsertAction *newElementRule = nullptr;
        TVQDeleteAction *deleteElementRule = nullptr;

        TVQGridDataSource *source(Grid grid) const;
    };

    explicit DLXImportRuleSetting(QWidget *parent = nullptr);
    ~DLXImportRuleSetting() override;

    void setModel(const TVQModel &model);
    // Opens the model operation, builds the tabs, registers the record handlers and opens every
    // grid. A failure cancels the operation and passes on.
    void initialize();

    QTabWidget *modelTypeTabs() const { return m_modelTypeTabs; }
    QCheckBox *withRuleBox() const { return m_withRuleBox; }
    // The model type ids in tab order.
    const QVector<quint64> &modelTypeIds() const { return m_modelTypeIds; }
    // The parts of a model type that has a tab.
    const ModelTypePage &page(quint64 modelTypeId) const;

    void afterInsertRecord(TVQRecord &record) override;
    void afterUpdateField(TVQField &field, bool isExprUpdate) override;

public slots:
    void accept() override;
    void reject() override;
    void onShowAll();
    void onShowWithRule();
    void onTabChange(int index);
    void onMasterElementRecordChanged(const QModelIndex &index);
    void onMasterEDORecordChanged(const QModelIndex &index);
    void onAddRuleType();
    void onStateChange(int state);
    void onCanDeleteEDORuleType(TVQRecord record, bool &allowed);
    void onCanDeleteEDORule(TVQRecord record, bool &allowed);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // The actions that need a current row are switched off while there is none.
    void paintEvent(QPaintEvent *event) override;

private:
    TVQTable table(const QString &name) const;
    TVQView createView(const QString &tableName, const QString &filter) const;
    TVQRecordList modelTypes() const;
    quint64 currentModelTypeId() const;
    QString specialtyFilterOf(quint64 modelTypeId) const;

    void buildForm();
    QWidget *createModelTypePage(quint64 modelTypeId);
    QWidget *createEdoPage(quint64 modelTypeId, const QString &specialties, ModelTypePage &page);
    QWidget *createElementPage(const QString &specialties, ModelTypePage &page);
    void registerHandlers();
    void unregisterHandlers();
    void setPageActive(const ModelTypePage &page, bool active) const;
    // Sets the filters of a master's specialty and element-type levels and opens it again.
    void refilterMaster(TVQGridDataSource *master, const QString &specialties,
                        const QString &elementTypes) const;
    void countProperty(const QString &property);
    void updateActionStates();

    QMap<quint64, ModelTypePage> m_pages;
    QVector<quint64> m_modelTypeIds;
    QTabWidget *m_modelTypeTabs = nullptr;
    QCheckBox *m_withRuleBox = nullptr;
    QHBoxLayout *m_tabLayout = nullptr;
    QHBoxLayout *m_buttonLayout = nullptr;
    bool m_dragging = false;
    QPoint m_dragOffset;
    TVQModel m_model;
    bool m_operationOpen = false;
};
