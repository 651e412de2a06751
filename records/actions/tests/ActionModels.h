// Fixtures of the operator tests: a floor tree with rooms, data sources over it, and the
// checks the tests make of a model (its stream bytes, a scan for keys that point nowhere).
#pragma once

#include "TestModel.h"

#include "TVQCustomRowNode.h"
#include "TVQDataSource.h"
#include "TVQDataSourceObserver.h"

class TVQClipbrdRule;

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <functional>
#include <ostream>

namespace actionmodels {

// Counts the data source's resets (its rows rebuilt); every other notice is ignored.
class ResetCounter : public TVQDataSourceViewObserver
{
public:
    void currentChanged(TVQCustomRowNode *, int) override {}
    void rowInserted(TVQCustomRowNode *, int) override {}
    void rowRemoved(TVQCustomRowNode *, int) override {}
    void rowMoved(TVQCustomRowNode *, int, int) override {}
    void cellChanged(TVQCustomRowNode *, int, int) override {}
    void reset() override { ++resets; }
    void nodesChanged(const TVQCustomRowNodeVector &, int) override {}
    void updateRowNode(TVQCustomRowNode *, int) override {}
    int resets = 0;
};

// Operating model "DB" (Floor: a tree by ParentID; Room: FloorID refers to Floor):
//   A > (A1 > A1a, A2), B; rooms rA on A, rA1 on A1, rA1a on A1a, rB on B.
TVQModel siteModel();
TVQTable table(const TVQModel &model, const char *name);
// Gives the floors the codes 100, 200, ... in FloorType, in table order, and makes every
// ParentID and FloorID hold the code of its floor in place of its ID.
void keyFloorsByType(const TVQModel &model);
TVQRecord recordNamed(const TVQTable &table, const QString &name);
// A data source over the floor tree, with the rooms as detail rows when asked.
void showFloors(TVQDataSource &source, const TVQModel &model, bool withRooms);
// A data source over the floors alone, keyed by a node definition with those key names.
void showFloorsByKeys(TVQDataSource &source, const TVQModel &model, const QString &parentKeyName,
                      const QString &ownKeyName);
// The record's name; "<header>" or "<total>" for a row without a record.
QString rowName(const TVQCustomRowNode *row);
TVQCustomRowNode *rowNamed(const TVQDataSource &source, const QString &name);
// Every row, one a line, indented two blanks a level: "Table:Name".
QString printRows(const TVQDataSource &source);
// A data source whose reject-delete rule refuses the rows of the named records, and whose
// reject-insert rule refuses inserts at the rows of the records named for it.
class RejectingSource : public TVQDataSource
{
public:
    bool matchRejectDelete(TVQCustomRowNode *node, int tree) override;
    bool matchRejectInsert(TVQCustomRowNode *node, const TVQView &target, int before, int tree,
                           int level) override;
    QSet<QString> refused;
    QSet<QString> refusedInserts;
};

// Floors with their rooms.
void addFloorsWithRooms(TVQClipbrdRule &rule);
// The tree of rows by name on one line: "A (A1 (A1a), A2), B".
QString treeText(const TVQDataSource &source);
// The names of a table's records in table order.
QStringList names(const TVQTable &table);
// "Name=value" of a field for every record of a table in table order, blank-separated.
QString fieldValues(const TVQTable &table, const QString &field);
QByteArray modelBytes(const TVQModel &model);
// "Table.Field=value" for every foreign-key value whose master record does not exist.
QStringList orphanKeys(const TVQModel &model);
// The message of the exception the action raised; empty when it raised none.
QString errorOf(const std::function<void()> &action);

// Translates every text, so a test sees which texts go through translation.
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        return QStringLiteral("translated ") + QLatin1String(sourceText);
    }
};

} // namespace actionmodels

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *os)
{
    PrintTo(texts.join(QLatin1Char('|')), os);
}
