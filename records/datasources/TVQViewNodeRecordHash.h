// The records of one view grouped by one key, built once at the start of a row build: a key
// field's value, or an expression that reaches the key through master records. Keys of types
// that do not hash fall back to a copy of the view sorted by the key.
#pragma once

#include "TVQParsedExpr.h"
#include "TVQRecordListHash.h"
#include "TVQView.h"

class TVQViewNodeRecordHash
{
public:
    TVQViewNodeRecordHash(const TVQView &view, const QString &keyName);

    // The records whose key equals `key`; a null key answers the records whose key is null.
    TVQRecords lookup(const QVariant &key) const;
    TVQRecords nullKeyRecords() const { return m_nullKeyRecords; }
    bool isTyped() const { return m_hash != nullptr; }

private:
    void build();
    void buildExpressionKey();
    void buildFieldKey(int valueType, int dataType);
    void addKeyed(const QVariant &key, const TVQRecord &record);
    // The record the expression's master path ends in; empty when the path breaks.
    TVQRecord pathEnd(TVQRecord record) const;

    TVQView m_view;
    QString m_keyName;
    TVQView m_sortedView;
    int m_keyField = -1;
    TVQParsedExpr m_keyExpression;
    QVector<int> m_pathFields;
    std::unique_ptr<ITVQRecordListHash> m_hash;
    TVQRecords m_nullKeyRecords;
};
