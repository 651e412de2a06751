// Models built in code for the transfer tests: one schema used as source and as target.
#pragma once

#include "TestModel.h"

#include "TVQDataTransferRule.h"
#include "TVQFieldRule.h"
#include "TVQRecordLevelRule.h"
#include "TVQRecordRule.h"
#include "TVQTableRule.h"
#include "TVQTransferTables.h"

#include <QByteArray>

namespace transfermodels {

// Database "DB" with
//   Bill(ID pk, Code text, Name text, Amount double, Qty int, Big int64, Ex expr, Ca calc,
//        Lines nested(Part text, Cost double))
//   Item(ID pk, BillID fk Bill, Name text, Price double)
//   Node(ID pk, ParentID fk Node, Name text)
//   Folder(ID pk uint64, ParentID fk Folder uint64, Name text), keyed by 64-bit object ids as
//   the project tables are
//   Info(ID pk, Title text) as a one-record property table
// in operating mode, without records.
TVQModel billModel();

TVQRecord addBill(const TVQModel &model, const QString &code, const QString &name,
                  double amount = 0.0, int qty = 0);
TVQRecord addItem(const TVQModel &model, int billId, const QString &name, double price);
TVQRecord addNode(const TVQModel &model, const QString &name, int parentId = 0);
TVQRecord addFolder(const TVQModel &model, const QString &name, quint64 id, quint64 parentId = 0);
TVQTable table(const TVQModel &model, const QString &name);
QStringList names(const TVQTable &table, const QString &field = QStringLiteral("Name"));

// The model's persistence stream.
QByteArray modelBytes(const TVQModel &model);

// A table rule from source table to target table of the same name (entries created when
// missing) with one record rule; answers the record rule.
TVQRecordRule *addTableRule(TVQDataTransferRule &rule, const QString &source, const QString &target,
                            int transferMode = 0);
TVQFieldRule *addFieldRule(TVQRecordRule *recordRule, const QString &source, const QString &target,
                           bool isMatchKey = false);

} // namespace transfermodels
