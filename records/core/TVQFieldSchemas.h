// The field schemas of one table.
#pragma once

#include "TVQValue.h"

class TVQFieldSchema;

class TVQFieldSchemas : public TVQValue<ITVQFieldSchemas>
{
public:
    using TVQValue::TVQValue;

    TVQFieldSchema createFieldSchema(int kind) const;
    // Takes the kind in 8 bits, unlike createFieldSchema and setFieldKind: an int of 257 arrives
    // as 1.
    TVQFieldSchema insertFieldSchema(int index, std::uint8_t kind) const;
    void remove(const QString &fieldName) const;
    void removeByName(const QString &fieldName) const;
    int indexOf(const QString &fieldName) const;
    TVQFieldSchema itemByName(const QString &fieldName) const;
    // Addresses the field by position; indexOf turns a name into one.
    void setFieldKind(int index, int kind) const;
    int count() const;
    TVQFieldSchema item(int index) const;
    TVQFieldSchema itemAt(int index) const;
};
