/*
 * Writes the fields of a table in the current XML form and reads them from that form and older
 * ones. Writing goes from writeFieldInfos, which groups fields with equal definitions, to
 * writeFieldInfo for each group's first field. Reading goes from readFieldInfos, which splits
 * joined names into separate fields, to readFieldInfo, which finds the name and new-field state by
 * version and hands the properties to readOldProperties or readProperties. The new-field state has
 * to be set before the properties, because both readers consult it.
 */
#include "TVQSubModelFieldXml.h"

#include "TVQSubModelFieldInfos.h"
#include "XKQXml.h"

#include <QHash>
#include <QVector>

#include <algorithm>
#include <array>
#include <limits>

namespace tvqsubmodel {

namespace {

using Field = TVQSubModelFieldInfo;

// Versions compare as plain numbers; each constant is the first version with the newer layout that
// readFieldInfo tests for.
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
            // The used names must be loaded before the detached case below adds to them, since
            // setText clears the set.
            field.usePropNames().setText(
                readChildText(element, QStringLiteral("a:UsePropNames"), QString()));
            const bool ownKind = field.isNewField() || detached;
            field.setPropertyText(property, readChildText(element, elementName(property),
                                                          ownKind ? QStringLiteral("fkCalc")
                                                                  : Field::defaultText(property)));
            // A stored kind survives only for an inherited field that is not detached. A detached
            // field gets kind 2, and an inherited one also gains FieldKind in its used set, since
            // the writer would otherwise leave the forced kind out. Other new fields get kind 5.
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
        // Only the exact "True" counts in old documents: "true" becomes "False" here, although
        // setPropertyText alone would accept it. A missing TrimSpace arrives as its default "True"
        // and stays on.
        if (Field::isFlag(property) && text != QLatin1String("True"))
            text = QStringLiteral("False");
        field.setPropertyText(property, text);
    }
}

// The property an "a:" element names; -1 for any other element.
int propertyOfElement(const QString &name)
{
    static const QHash<QString, int> properties = [] {
        QHash<QString, int> map;
        for (int p = 0; p < Field::PropertyCount; ++p)
            map.insert(elementName(Field::Property(p)), p);
        return map;
    }();
    return properties.value(name, -1);
}

void readProperties(const QDomElement &element, Field &field)
{
    // Gathered first, then set in property order: the string length depends on the data type.
    std::array<QString, Field::PropertyCount> texts;
    std::array<bool, Field::PropertyCount> present{};
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const int p = propertyOfElement(child.tagName());
        // The first element of a name wins; repeats and unknown elements are ignored.
        if (p >= 0 && !present[std::size_t(p)]) {
            present[std::size_t(p)] = true;
            texts[std::size_t(p)] = child.text();
        }
    }
    field.usePropNames().clear();
    for (int p = 0; p < Field::PropertyCount; ++p) {
        const auto property = Field::Property(p);
        // Presence itself marks an override, even when the element is empty. An inherited field
        // with just a:DataType gets DataType as its used name, while its absent StrLength is reset
        // to 0 without becoming used.
        if (present[std::size_t(p)]) {
            if (!field.isNewField())
                field.usePropNames().add(Field::propertyName(property));
            field.setPropertyText(property, texts[std::size_t(p)]);
        } else if (Field::resetsWhenAbsent(property)) {
            field.setPropertyText(property, Field::defaultText(property));
        }
    }
}

} // namespace

void writeFieldInfos(QDomElement &collection, const TVQSubModelFieldInfos &fields)
{
    // Fields with equal definitions share the element of the first of them; one key per
    // definition keeps this linear. A "*" joins such a group too, when the group starts before the
    // first "*" that joins none: that one becomes the AllFields attribute and takes every later
    // "*" with it. So "X;*" keeps a "*" behind X of its definition in its place.
    struct Group
    {
        const Field *field;
        QStringList names;
    };
    QVector<Group> groups;
    QHash<QString, int> groupOfKey;
    int groupsBeforeAllFields = std::numeric_limits<int>::max();
    for (int i = 0; i < fields.count(); ++i) {
        const Field *field = fields.at(i);
        const bool allFields = field->fieldName() == allFieldsName();
        const QString key = field->propertiesKey();
        const auto found = groupOfKey.constFind(key);
        // Take X, "*", "*" where only the last "*" shares X's definition: the first sets the limit
        // to 1 and the last still joins group 0. For "*", X, "*" with one definition the limit is
        // 0, so the last "*" goes to the attribute.
        if (found != groupOfKey.constEnd() && (!allFields || *found < groupsBeforeAllFields)) {
            groups[*found].names << field->fieldName();
            continue;
        }
        if (allFields) {
            // Only the presence of "*" is recorded, so it reads back as a fresh field at the head
            // of the list.
            collection.setAttribute(QStringLiteral("AllFields"), QStringLiteral("True"));
            groupsBeforeAllFields = std::min(groupsBeforeAllFields, groups.size());
            continue;
        }
        groupOfKey.insert(key, groups.size());
        groups.append({field, {field->fieldName()}});
    }
    for (const Group &group : groups) {
        QDomElement element = appendChildElement(collection, QStringLiteral("o:FieldInfo"));
        writeFieldInfo(element, *group.field);
        // Replaces the single name that writeFieldInfo has just set, so it must follow that call.
        if (group.names.size() > 1)
            element.setAttribute(QStringLiteral("FieldName"), group.names.join(QLatin1Char(';')));
    }
}

void readFieldInfos(const QDomElement &collection, TVQSubModelFieldInfos &fields, unsigned version)
{
    fields.clear();
    if (collection.attribute(QStringLiteral("AllFields")) == QLatin1String("True"))
        fields.add(allFieldsName());
    for (QDomElement child = collection.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // Documents older than version204 hold the name in a child element, which readFieldInfo
        // reads itself.
        if (!child.hasAttribute(QStringLiteral("FieldName"))) {
            readFieldInfo(child, *fields.add(QString()), version);
            continue;
        }
        for (const QString &name :
             child.attribute(QStringLiteral("FieldName")).split(QLatin1Char(';'))) {
            // readFieldInfo first gives the field the whole joined text as its name, so the single
            // name is set afterwards: "A;B" yields two fields, A and B, each with the full
            // definition.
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
        // This skips used properties too. An inherited field without a:DataType is read as
        // dtString, so its StrLength override still gets written.
        if (Field::isStringOnly(property) && !field.isStringType())
            continue;
        const QString text = field.propertyText(property);
        // A new field omits defaults: TrimSpace "True" is left out and the reader restores it. An
        // inherited field writes a used property even at its default, such as Precision "0",
        // because the element is what marks the use.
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
        // A missing a:IsCalcField reads as false, so the field counts as detached unless the
        // element says otherwise.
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
