// Names of the engine's enumerations in both directions, and the mappings between field data
// types, their value categories and expression data types.
#pragma once

#include <QString>

namespace tvq {

// Names compare without regard to case; an integer text gives that integer; else 0.
int tableKindFromName(const QString &name);

// Exact names; an unknown name gives 0, an unknown code "dtString".
int dataTypeFromName(const QString &name);
QString dataTypeName(int dataType);
int dataTypeCategory(int dataType);
int dataTypeToExpressionType(int dataType);
int providerTypeOfDataType(int dataType);

// Exact names; an unknown name gives 0, an unknown code "fkNormalData".
int fieldKindFromName(const QString &name);
QString fieldKindName(int kind);

// Exact names; an unknown name gives 0, an unknown code "lkNone".
int lookupKindFromName(const QString &name);
QString lookupKindName(int kind);

// Any name but "mdrOneToOne" gives 0; any code but 1 "mdrOneToMany".
int masterDetailRelationFromName(const QString &name);
QString masterDetailRelationName(int relation);

// Names compare without regard to case ("edtWideString" is 12); unknown gives 0 / "edtUnknown".
int expressionTypeFromName(const QString &name);
QString expressionTypeName(int type);

int expressionTypeToDataType(int expressionType);
int providerElementType(int expressionType);
int categoryToProviderListType(int category);
bool isProviderType(int expressionType);
bool isProviderListType(int expressionType);
bool isKeyValueType(int expressionType);
bool isKeyProviderType(int expressionType);
bool isCompatibleDataType(int a, int b);
bool isAssignableExpressionType(int expressionType, int dataType);
bool isOutOfTypeRange(int dataType, int value);
bool isInRange(int low, int high, int value);
bool isValidValueText(const QString &text, int dataType);

} // namespace tvq
