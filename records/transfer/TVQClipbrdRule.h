// A clipboard rule: the tables and fields a copy takes out of a model and how a paste writes
// them into another, with its XML form (root "ClipbrdRule").
#pragma once

#include "TVQClipbrdTable.h"
#include "TVQModel.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <memory>

class CTVQSubModelInfo;
class QIODevice;
class TVQDataTransferRule;

// Drops the one reference that a reference-counted object was created with.
struct TVQReleaseReference
{
    template<class T>
    void operator()(T *object) const
    {
        object->Release();
    }
};
using CTVQSubModelInfoPtr = std::unique_ptr<CTVQSubModelInfo, TVQReleaseReference>;

class TVQClipbrdRule
{
public:
    // A new rule has one table, the main table, holding the field "*".
    TVQClipbrdRule();
    virtual ~TVQClipbrdRule();

    TVQClipbrdTables *tables() const { return m_tables.get(); }
    const TVQModel &refModel() const { return m_refModel; }
    void setRefModel(const TVQModel &model) { m_refModel = model; }
    QString clipbrdName() const { return m_clipbrdName; }
    void setClipbrdName(const QString &name) { m_clipbrdName = name; }
    TVQClipbrdTable *mainTable() const;
    QString mainDatabaseName() const { return mainTable()->databaseName(); }
    QString mainTableName() const { return mainTable()->tableName(); }

    // Reading throws a TVQException naming the file (or text) and the line of a parse error;
    // the rule is unchanged then.
    void loadFromFile(const QString &path);
    void loadFromText(const QString &text);
    void loadFromDevice(QIODevice *device);
    void loadFromDocument(const QDomDocument &document);
    void loadFromElement(const QDomElement &element);

    void saveToElement(QDomElement &element) const;
    // Written as UTF-8 under its declaration. An open device is written at its position, a
    // closed one is opened for appending; a failure throws.
    void saveToDevice(QIODevice *device) const;
    // Written atomically; a failure throws and leaves the old file whole.
    void saveToFile(const QString &path) const;
    QString xmlText() const;

    // A sub-model definition that cuts the clipboard tables, their filters and fields out of the
    // reference model; computed fields become plain data. Throws like buildDataTransferRule.
    CTVQSubModelInfoPtr buildSubModelInfo() const;
    // A transfer rule that writes the clipboard tables into a model like the reference model;
    // owned by the caller. Throws when there is no reference model or a name does not resolve.
    std::unique_ptr<TVQDataTransferRule> buildDataTransferRule() const;

private:
    QDomDocument toDocument() const;

    std::unique_ptr<TVQClipbrdTables> m_tables;
    TVQModel m_refModel;
    QString m_clipbrdName;
};
