// The base of the two quantity windows of a set of EDOs: a grid over a table of a private model,
// under a tool bar with "Export Selection", a search text with "Filter" and "Clear". The
// current filter narrows both the grid and the export, and survives a refill.
#pragma once

#include "DLXCustomTableWidget.h"

#include <QString>

#include <exception>

class DLXQuantitySheet;
class QAction;
class QLineEdit;
class TVQTable;

class DLXQuantityWindow : public DLXCustomTableWidget
{
    Q_OBJECT
public:
    ~DLXQuantityWindow() override;

    // Empties the rows.
    void reset() override;

    QString currentFilter() const { return m_currentFilter; }
    QAction *exportAction() const { return m_exportAction; }
    QLineEdit *filterEdit() const { return m_filterEdit; }

public slots:
    void slotExportSelection();
    // Applies the search text; an empty text changes nothing.
    virtual void onFilter() = 0;
    // Drops the current filter and empties the search text.
    virtual void onClear();

protected:
    // The grid layout file of the configuration folder "ElementQuantity".
    DLXQuantityWindow(const QString &layoutFile, QWidget *parent);

    // Shows the table through one view, unfiltered.
    void bindTable(const TVQTable &table);
    void setCurrentFilter(const QString &filter);
    // Runs a fill of the table with the grid detached and its view admitting no row, so that
    // the fill's time grows with its rows only. Any failure (the engine's, or memory running
    // out) is told to the user in the prompt box and goes no further; the rows the fill left
    // (the previous ones) are shown again either way.
    template<typename Fill>
    void refill(Fill &&fill)
    {
        beginRefill();
        try {
            fill();
        } catch (const std::exception &error) {
            endRefill(QString::fromUtf8(error.what()));
            return;
        }
        endRefill(QString());
    }

    virtual void clearRows() = 0;
    virtual void writeSheet(DLXQuantitySheet &sheet, const QString &filter) const = 0;

private:
    void beginRefill();
    void endRefill(const QString &failure);
    void setViewFilter(const QString &filter);

    QAction *m_exportAction;
    QLineEdit *m_filterEdit;
    QString m_currentFilter;
};
