// The record grid's widget: a footer table view set up as a form. It takes its options and
// sizes from the record grid setting, shows the caption rows and columns as multi-row headers,
// edits through the record item delegate and keeps its current cell and the data source's
// current position in step.
#pragma once

#include "CorvaneFooterTableView.h"

#include <QMetaObject>
#include <QVector>

class TVQRecordDataSourceModel;

class TVQRecordTableView : public CorvaneFooterTableView
{
    Q_OBJECT
public:
    explicit TVQRecordTableView(QWidget *parent = nullptr);
    ~TVQRecordTableView() override;

    void setModel(QAbstractItemModel *model) override;
    // Null when the model is no record grid model.
    TVQRecordDataSourceModel *recordModel() const { return m_model; }
    void refreshLayoutCache() override;
    // Keeps the horizontal sections' order, 0 .. n-1 of the model's columns; off forgets it.
    void setSectionOrderEnabled(bool on);
    const QVector<int> &sectionOrder() const { return m_sectionOrder; }

public slots:
    void setCurrentIndex(const QModelIndex &index) override;

protected:
    void afterReset() override;

protected slots:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void applySettingOptions();
    void applySizes();
    void installCaptionHeaders();

    TVQRecordDataSourceModel *m_model = nullptr;
    QMetaObject::Connection m_followCurrent;
    // True while the view hands its current cell to the model: the echo is ignored.
    bool m_suppressCurrent = false;
    bool m_settingModel = false;
    QVector<int> m_sectionOrder;
};
