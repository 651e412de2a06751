// The XML document of a sub-model definition ("o:SubModelInfo"): read in every format version,
// written in the current one. The fields of each table are those of TVQSubModelFieldXml.
#pragma once

#include <QDomDocument>
#include <QDomElement>

class CTVQSubModelInfo;
class TVQSubModelSQLInfo;
class TVQSubModelTableInfo;

namespace tvqsubmodel {

// The document as text under its UTF-8 declaration, attributes in name order: the DOM keeps
// attributes in a hash whose order changes from run to run. A negative indent writes one line.
QString documentText(const QDomDocument &document, int indent);

void writeDefinitionXml(QDomElement &element, const CTVQSubModelInfo &info);
// A null element empties the definition. A version text that is none raises TVQException.
void readDefinitionXml(const QDomElement &element, CTVQSubModelInfo &info);
// A statement: its description as an attribute, its select text as the element's text (or, in
// older documents, an "a:SelectSQLText" child); the select text is read trimmed.
void writeSQLInfoXml(QDomElement &element, const TVQSubModelSQLInfo &info);
void readSQLInfoXml(const QDomElement &element, TVQSubModelSQLInfo &info);
void writeTableXml(QDomElement &element, const TVQSubModelTableInfo &table);
// Copies a part of a definition by writing it into a scratch "o:SubModelInfo" element and reading
// that element back.
template<typename Write, typename Read>
void copyThroughXml(Write write, Read read)
{
    QDomDocument document;
    QDomElement scratch = document.createElement(QStringLiteral("o:SubModelInfo"));
    document.appendChild(scratch);
    write(scratch);
    read(scratch);
}
// `version` selects the table's element names, `fieldVersion` those of its fields.
void readTableXml(const QDomElement &element, TVQSubModelTableInfo &table, unsigned version,
                  unsigned fieldVersion);

} // namespace tvqsubmodel
