/*
 * Holds the property values of one sub-model field and converts them to and from the texts the
 * written forms use. Free texts and flags sit in arrays indexed by Property, while enumerations
 * and numbers have members of their own, so propertyText and setPropertyText switch on the
 * property and fall back to the arrays. The static predicates and defaultText tell readers and
 * writers how to treat a property. propertiesKey builds on propertyText to compare whole
 * definitions, which lets the XML writer group equal fields.
 */
#include "TVQSubModelFieldInfo.h"

#include "TVQEnumNames.h"
#include "TVQEnums.h"
#include "TVQSubModelFieldInfos.h"

namespace {

using Info = TVQSubModelFieldInfo;

// Indexed by Property, so the order must follow the enum exactly; a name out of place would put
// values under another property's name in the XML and in the used set.
const char *const propertyNames[Info::PropertyCount] = {
    "AliasName",       "DisplayName",     "Expression",        "ExtPropDefs",    "DataType",
    "Precision",       "IsIndexField",    "FieldKind",         "StrLength",      "TrimSpace",
    "CaseSensitive",   "IgnoreZero",      "IsUnique",          "IsUniqueErrMsg", "Required",
    "RequiredErrMsg",  "Constraint",      "ConstraintErrMsg",  "LookupKind",     "LookupList",
    "LookupSQL",       "LookupTableName", "LookupDescription", "LookupResult",   "LookupCondition",
    "LookupNullStr",   "DefaultExpr",     "ReadonlyExpr",      "Aggregate",      "Relationship",
    "MasterTableName", "EnumNames"};

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool isTrueText(const QString &text)
{
    return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

// The code of a listed name; any other name, a miscased one too, gives the default's code.
int enumCode(const QString &text, int (*fromName)(const QString &), QString (*toName)(int),
             const QString &defaultName)
{
    // Converting the code back to its name exposes a mismatch: for "dtstring" the name of whatever
    // code comes back differs from the text, so the default's code is taken.
    const int code = fromName(text);
    return toName(code) == text ? code : fromName(defaultName);
}

} // namespace

TVQSubModelFieldInfo::TVQSubModelFieldInfo(TVQSubModelFieldInfos *owner)
    : m_owner(owner)
{}

int TVQSubModelFieldInfo::index() const
{
    return m_owner ? m_owner->indexOfItem(this) : -1;
}

bool TVQSubModelFieldInfo::isPropertyUsed(Property property) const
{
    return m_isNewField || m_usePropNames.contains(propertyName(property));
}

void TVQSubModelFieldInfo::setFieldName(const QString &name)
{
    m_fieldName = name;
    // Inner blanks go too, so "Order No" becomes "OrderNo"; tabs stay.
    m_fieldName.remove(QLatin1Char(' '));
}

bool TVQSubModelFieldInfo::isStringType() const
{
    return m_dataType == tvq::dtString || m_dataType == tvq::dtText;
}

void TVQSubModelFieldInfo::setStrLength(int value)
{
    // Only dtString turns 255 into 0; a dtText field keeps 255. The test uses the type held at
    // this moment, so the data type must be set first: a later setDataType does not convert a
    // stored 255.
    m_strLength = quint16(m_dataType == tvq::dtString && value == 255 ? 0 : value);
}

QString TVQSubModelFieldInfo::propertyText(Property property) const
{
    switch (property) {
    case ExtPropDefs:
        return m_extPropDefs->text();
    case DataType:
        return tvq::dataTypeName(m_dataType);
    case Precision:
        return QString::number(m_precision);
    case FieldKind:
        return tvq::fieldKindName(m_fieldKind);
    case StrLength:
        return QString::number(m_strLength);
    case LookupKind:
        return tvq::lookupKindName(m_lookupKind);
    case Relationship:
        return tvq::masterDetailRelationName(m_relationship);
    default:
        return isFlag(property) ? boolText(m_flags[property]) : m_texts[property];
    }
}

void TVQSubModelFieldInfo::setPropertyText(Property property, const QString &text)
{
    // Texts are stored untrimmed here, unlike in the named setters. Precision goes through its
    // setter and keeps 8 bits, so "300" becomes 44. A flag is set by "True" in any case and
    // cleared by other text.
    const QString fallback = defaultText(property);
    switch (property) {
    case ExtPropDefs:
        m_extPropDefs->setText(text);
        break;
    case DataType:
        m_dataType = enumCode(text, tvq::dataTypeFromName, tvq::dataTypeName, fallback);
        break;
    case Precision:
        setPrecision(text.toInt());
        break;
    case FieldKind:
        m_fieldKind = enumCode(text, tvq::fieldKindFromName, tvq::fieldKindName, fallback);
        break;
    case StrLength:
        setStrLength(text.toInt());
        break;
    case LookupKind:
        m_lookupKind = enumCode(text, tvq::lookupKindFromName, tvq::lookupKindName, fallback);
        break;
    case Relationship:
        m_relationship = enumCode(text, tvq::masterDetailRelationFromName,
                                  tvq::masterDetailRelationName, fallback);
        break;
    default:
        if (isFlag(property))
            m_flags[property] = isTrueText(text);
        else
            m_texts[property] = text;
    }
}

QString TVQSubModelFieldInfo::propertyName(Property property)
{
    return QLatin1String(propertyNames[property]);
}

QString TVQSubModelFieldInfo::defaultText(Property property)
{
    switch (property) {
    case DataType:
        return QStringLiteral("dtString");
    case FieldKind:
        return QStringLiteral("fkNormalData");
    case LookupKind:
        return QStringLiteral("lkNone");
    case Relationship:
        return QStringLiteral("mdrOneToMany");
    // TrimSpace is the one flag that defaults to True, so a new string field with trimming off has
    // to write "False".
    case TrimSpace:
        return boolText(true);
    default:
        return isFlag(property)     ? boolText(false)
               : isNumber(property) ? QStringLiteral("0")
                                    : QString();
    }
}

// An absent property not listed here keeps the value the field already has, so a reader that needs
// defaults throughout must start from a fresh field.
bool TVQSubModelFieldInfo::resetsWhenAbsent(Property property)
{
    return property == DataType || property == FieldKind || property == StrLength ||
           property == TrimSpace || property == LookupKind || property == Relationship;
}

bool TVQSubModelFieldInfo::isStringOnly(Property property)
{
    return property == StrLength || property == TrimSpace || property == CaseSensitive;
}

bool TVQSubModelFieldInfo::isFlag(Property property)
{
    return property == IsIndexField || property == TrimSpace || property == CaseSensitive ||
           property == IgnoreZero || property == IsUnique || property == Required ||
           property == Aggregate;
}

bool TVQSubModelFieldInfo::isNumber(Property property)
{
    return property == Precision || property == StrLength;
}

bool TVQSubModelFieldInfo::sameProperties(const TVQSubModelFieldInfo &other) const
{
    return propertiesKey() == other.propertiesKey();
}

QString TVQSubModelFieldInfo::propertiesKey() const
{
    // Parts are separated by a character no property text holds.
    const QChar separator(0xFFFF);
    // Sorting makes the order of use irrelevant: "DataType;Precision" and "Precision;DataType"
    // give one key. Values of unused properties count too, so two inherited fields with the same
    // used names can still differ.
    QStringList names = m_usePropNames.names();
    names.sort();
    QString key =
        QLatin1String(m_isNewField ? "1" : "0") + separator + names.join(QLatin1Char(';'));
    for (int p = 0; p < PropertyCount; ++p)
        key += separator + propertyText(Property(p));
    return key;
}

void TVQSubModelFieldInfo::assign(const TVQSubModelFieldInfo &other)
{
    // m_owner is left alone, because the target stays in its own list.
    m_isNewField = other.m_isNewField;
    m_usePropNames.assign(other.m_usePropNames);
    m_fieldName = other.m_fieldName;
    m_texts = other.m_texts;
    m_flags = other.m_flags;
    m_dataType = other.m_dataType;
    m_precision = other.m_precision;
    m_fieldKind = other.m_fieldKind;
    m_strLength = other.m_strLength;
    m_lookupKind = other.m_lookupKind;
    m_relationship = other.m_relationship;
}
