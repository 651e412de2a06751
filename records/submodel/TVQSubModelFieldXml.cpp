#include "TVQSubModelFieldXml.h"

#include "TVQSubModelFieldInfos.h"
#include "XKQXml.h"

#include <QSet>

namespace tvqsubmodel {

namespace {

using Field = TVQSubModelFieldInfo;

constexpr unsigned version202 = 0x020002;
constexpr unsigned version204 = 0x020004;
constexpr unsigned version205 = 0x020005;
constexpr unsigned version206 = 0x020006;

QString allFieldsName()
{
    return QStringLiteral("*");
}

QString elementName(Field::Property property)
{
    return QStringLiteral("a:") + Field::propertyName(property);
}

void appendTextElement(QDomElement &parent, const QString &name, const QString &text)
{
    QDomElement child = appendChildElement(parent, name);
    child.appendChild(parent.ownerDocument().createTextNode(text));
}

// Before the used set existed every property was stored, and a missing one took its default.
void readOldProperties(const QDomElement &element, Field &field, bool detached)
{
    for (int p = 0; p < Field::PropertyCount; ++p) {
        const auto property = Field::Property(p);
        if (property == Field::FieldKind) {
            field.usePropNames().setText(
                readChildText(element, QStringLiteral("a:UsePropNames"), QString()));
            const bool ownKind = field.isNewField() || detached;
            field.setPropertyText(property, readChildText(element, elementName(property),
                                                          ownKind ? QStringLiteral("fkCalc")
                                                                  : Field::defaultText(property)));
            if (detached) {
                field.setFieldKind(2);
                if (!field.isNewField())
                    field.usePropNames().add(Field::propertyName(property));
            } else if (field.isNewField()) {
                field.setFieldKind(5);
            }
            continue;
        }
        QString text = readChildText(element, elementName(property), Field::defaultText(property));
        if (Field::isFlag(property) && text != QLatin1String("True"))
            text = QStringLiteral("False");
        field.setPropertyText(property, text);
    }
}

void readProperties(const QDomElement &element, Field &field)
{
    field.usePropNames().clear();
    for (int p = 0; p < Field::PropertyCount; ++p) {
        const auto property = Field::Property(p);
        const QDomElement child = findChildElement(element, elementName(property));
        if (!child.isNull()) {
            if (!field.isNewField())
                field.usePropNames().add(Field::propertyName(property));
            field.setPropertyText(property, child.text());
        } else if (Field::resetsWhenAbsent(property)) {
            field.setPropertyText(property, Field::defaultText(property));
        }
    }
}

} // namespace

void writeFieldInfos(QDomElement &collection, const TVQSubModelFieldInfos &fields)
{
    QSet<const Field *> written;
    for (int i = 0; i < fields.count(); ++i) {
        const Field *field = fields.at(i);
        if (written.contains(field))
            continue;
        written.insert(field);
        const bool all = field->fieldName() == allFieldsName();
        // Later fields that the same element can stand for: every "*", or equal definitions.
        QStringList names{field->fieldName()};
        for (int j = i + 1; j < fields.count(); ++j) {
            const Field *other = fields.at(j);
            const bool otherAll = other->fieldName() == allFieldsName();
            if (!written.contains(other) &&
                (all ? otherAll : !otherAll && field->sameProperties(*other))) {
                written.insert(other);
                names << other->fieldName();
            }
        }
        if (all) {
            collection.setAttribute(QStringLiteral("AllFields"), QStringLiteral("True"));
            continue;
        }
        QDomElement element = appendChildElement(collection, QStringLiteral("o:FieldInfo"));
        writeFieldInfo(element, *field);
        if (names.size() > 1)
            element.setAttribute(QStringLiteral("FieldName"), names.join(QLatin1Char(';')));
    }
}

void readFieldInfos(const QDomElement &collection, TVQSubModelFieldInfos &fields, unsigned version)
{
    fields.clear();
    if (collection.attribute(QStringLiteral("AllFields")) == QLatin1String("True"))
        fields.add(allFieldsName());
    for (QDomElement child = collection.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (!child.hasAttribute(QStringLiteral("FieldName"))) {
            readFieldInfo(child, *fields.add(QString()), version);
            continue;
        }
        for (const QString &name :
             child.attribute(QStringLiteral("FieldName")).split(QLatin1Char(';'))) {
            Field *field = fields.add(QString());
            readFieldInfo(child, *field, version);
            field->setFieldName(name);
        }
    }
}

void writeFieldInfo(QDomElement &element, const TVQSubModelFieldInfo &field)
{
    writeAttribute(element, QStringLiteral("FieldName"), field.fieldName(), QString());
    if (field.fieldName().contains(allFieldsName()))
        return;
    if (field.isNewField())
        element.setAttribute(QStringLiteral("IsNewField"), QStringLiteral("True"));
    for (int p = 0; p < Field::PropertyCount; ++p) {
        const auto property = Field::Property(p);
        if (Field::isStringOnly(property) && !field.isStringType())
            continue;
        const QString text = field.propertyText(property);
        const bool write = field.isNewField() ? text != Field::defaultText(property)
                                              : field.isPropertyUsed(property);
        if (write)
            appendTextElement(element, elementName(property), text);
    }
}

void readFieldInfo(const QDomElement &element, TVQSubModelFieldInfo &field, unsigned version)
{
    bool detached = false;
    if (version < version202) {
        field.setIsNewField(readAttribute(element, QStringLiteral("FieldInfoType"), QString())
                                .trimmed()
                                .compare(QLatin1String("NewField"), Qt::CaseInsensitive) == 0);
        detached = !readChildBool(element, QStringLiteral("a:IsCalcField"), false);
    } else if (version < version206) {
        field.setIsNewField(readChildBool(element, QStringLiteral("a:IsNewField"), false));
        detached = readChildBool(element, QStringLiteral("a:DetachCalcRelation"), false);
    } else {
        field.setIsNewField(readAttributeBool(element, QStringLiteral("IsNewField"), false));
    }
    field.setFieldName(version < version204
                           ? readChildText(element, QStringLiteral("a:FieldName"), QString())
                           : readAttribute(element, QStringLiteral("FieldName"), QString()));
    if (version < version205)
        readOldProperties(element, field, detached);
    else
        readProperties(element, field);
}

} // namespace tvqsubmodel
