/*
 * Adds the field condition to the stream and XML forms of a plain rule. Each method lets the base
 * class handle the common texts first and then deals with the one text of its own.
 */
#include "TVQSubModelReadonlyRuleDef.h"

#include "TVQSubModelStreamIO.h"
#include "XKQXml.h"

using namespace tvqsubmodel;

void TVQSubModelReadonlyRuleDef::load(QIODevice *device)
{
    TVQSubModelRuleDef::load(device);
    // Must stay the last text read, as save() writes it after the base part and nothing in the
    // stream marks it.
    m_fieldConstraint = readLongText(device);
}

void TVQSubModelReadonlyRuleDef::save(QIODevice *device) const
{
    TVQSubModelRuleDef::save(device);
    writeLongText(device, m_fieldConstraint);
}

void TVQSubModelReadonlyRuleDef::readXml(const QDomElement &element)
{
    TVQSubModelRuleDef::readXml(element);
    setFieldConstraint(readChildText(element, QStringLiteral("a:FieldConstraint"), QString()));
}

void TVQSubModelReadonlyRuleDef::writeXml(QDomElement &element) const
{
    TVQSubModelRuleDef::writeXml(element);
    writeChildText(element, QStringLiteral("a:FieldConstraint"), m_fieldConstraint, QString());
}
