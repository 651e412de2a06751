/*
 * Moves the four texts of a rule between the object and its two stored forms. The stream form has
 * no names in it, so load() and save() must keep the same order and the same short or long
 * encoding for each text. The XML form finds each text by its element name instead.
 */
#include "TVQSubModelRuleDef.h"

#include "TVQSubModelStreamIO.h"
#include "XKQXml.h"

using namespace tvqsubmodel;

void TVQSubModelRuleDef::load(QIODevice *device)
{
    m_name = readShortText(device);
    m_constraint = readLongText(device);
    m_constraintErrMsg = readLongText(device);
    m_remark = readLongText(device);
}

void TVQSubModelRuleDef::save(QIODevice *device) const
{
    // The name alone is a short text and so limited to 255 bytes; the other three may be longer.
    writeShortText(device, m_name);
    writeLongText(device, m_constraint);
    writeLongText(device, m_constraintErrMsg);
    writeLongText(device, m_remark);
}

void TVQSubModelRuleDef::readXml(const QDomElement &element)
{
    // The setters trim the name, the condition and the message; the remark keeps its outer blanks.
    setName(readChildText(element, QStringLiteral("a:Name"), QString()));
    setConstraint(readChildText(element, QStringLiteral("a:Constraint"), QString()));
    setConstraintErrMsg(readChildText(element, QStringLiteral("a:ConstraintErrMsg"), QString()));
    setRemark(readChildText(element, QStringLiteral("a:Remark"), QString()));
}

void TVQSubModelRuleDef::writeXml(QDomElement &element) const
{
    writeChildText(element, QStringLiteral("a:Name"), m_name, QString());
    writeChildText(element, QStringLiteral("a:Constraint"), m_constraint, QString());
    writeChildText(element, QStringLiteral("a:ConstraintErrMsg"), m_constraintErrMsg, QString());
    writeChildText(element, QStringLiteral("a:Remark"), m_remark, QString());
}
