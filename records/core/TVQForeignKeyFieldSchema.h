// A foreign-key field schema.
#pragma once

#include "TVQFieldSchema.h"

class TVQTableSchema;

class TVQForeignKeyFieldSchema : public TVQFieldSchema
{
public:
    TVQForeignKeyFieldSchema() = default;
    explicit TVQForeignKeyFieldSchema(ITVQFieldSchema *adopted)
        : TVQFieldSchema(adopted)
    {}
    // The kind-specific form of a field schema; empty when the schema is of another kind.
    static TVQForeignKeyFieldSchema from(const TVQFieldSchema &schema);

    QString masterTableName() const;
    void setMasterTableName(const QString &name) const;
    bool isAggregate() const;
    void setIsAggregate(bool value) const;
    bool isDetailKey() const;
    TVQTableSchema masterTableSchema() const;
};
