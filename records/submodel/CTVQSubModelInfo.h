// A sub-model definition: the tables, fields, filters, rules, parameters and SQL statements that
// select a reduced copy of a record model. The engine builds the copy; the definition is handed to
// it as XML text through ITVQSubModelInfo. Besides its XML document it has a compact stream form
// and that stream's text form.
#pragma once

#include "TVQSubModelParameters.h"
#include "TVQSubModelSQLInfos.h"
#include "TVQSubModelTableInfos.h"

#include "CTVQExtPropDefs.h"
#include "GInterfaceObject.h"
#include "TVQEngineInterfaces.h"

#include <QDomDocument>

class QIODevice;
class TVQModel;

class CTVQSubModelInfo : public GInterfaceObject, public ITVQSubModelInfo
{
public:
    CTVQSubModelInfo();
    ~CTVQSubModelInfo() override;

    XKQ_FORWARD_IUNKNOWN(GInterfaceObject)

    QString id() override { return m_id; }
    // Replaces the definition by the one the text holds; a text that does not parse raises
    // TVQException naming the line and leaves the definition empty.
    void setXMLText(const QString &text) override;
    QString xmlText() override;

    QString definitionId() const { return m_id; }
    void setID(const QString &id) { m_id = id.trimmed(); }
    // The version of the document being read; current outside a read.
    unsigned version() const { return m_version; }
    void setVersion(unsigned version) { m_version = version; }
    TVQSubModelParameters &parameters() { return m_parameters; }
    const TVQSubModelParameters &parameters() const { return m_parameters; }
    TVQSubModelSQLInfos &preSQLInfos() { return m_preSQLInfos; }
    const TVQSubModelSQLInfos &preSQLInfos() const { return m_preSQLInfos; }
    TVQSubModelTableInfos &tableInfos() { return m_tableInfos; }
    const TVQSubModelTableInfos &tableInfos() const { return m_tableInfos; }
    TVQSubModelSQLInfos &postSQLInfos() { return m_postSQLInfos; }
    const TVQSubModelSQLInfos &postSQLInfos() const { return m_postSQLInfos; }
    CXKQExtPropDefs &extPropDefs() const { return *m_extPropDefs; }

    QString toXmlText() const;
    void readXML(const QDomDocument &document);
    void readXML(const QDomElement &element);
    // Writes into the document element, creating "o:SubModelInfo" when there is none.
    void writeXML(QDomDocument &document) const;
    void writeXML(QDomElement &element) const;
    // The file is only read; a missing file or one that does not parse raises TVQException
    // naming the file (and the line).
    void loadFromFile(const QString &fileName);
    // Written atomically; a failure raises TVQException and leaves an older file whole.
    void saveToFile(const QString &fileName) const;
    QVariant xmlVariant() const;
    void setXMLVariant(const QVariant &value);

    void saveToStream(QIODevice *device) const;
    // A stream whose counts or lengths exceed its data raises; what was read until then stays.
    void loadFromStream(QIODevice *device);
    // The stream's bytes, one character each through the KOI8-R code page.
    QString streamText() const;
    void setStreamText(const QString &text);

    // Whether the model has every table and inherited field named here and builds the sub-model.
    bool checkInModel(const TVQModel &model);

protected:
    HRESULT DoQueryInterface(const IID &iid, void **out) override;

private:
    QDomDocument document() const;

    QString m_id;
    unsigned m_version = tvqsubmodel::currentVersion;
    TVQSubModelParameters m_parameters{this};
    TVQSubModelSQLInfos m_preSQLInfos{this};
    TVQSubModelTableInfos m_tableInfos{this};
    TVQSubModelSQLInfos m_postSQLInfos{this};
    XKQExtPropDefsRef m_extPropDefs{new CTVQExtPropDefs};
};
