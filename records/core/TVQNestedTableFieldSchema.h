// A nested-table field schema.
#pragma once

#include "TVQFieldSchema.h"

class TVQTableSchema;

class TVQNestedTableFieldSchema : public TVQFieldSchema
{
public:
    TVQNestedTableFieldSchema() = default;
    explicit TVQNestedTableFieldSchema(ITVQFieldSchema *adopted)
        : TVQFieldSchema(adopted)
    {}
    // The kind-specific form of a field schema; empty when the schema is of another kind.
    static TVQNestedTableFieldSchema from(const TVQFieldSchema &schema);

    TVQTableSchema nestedTableSchema() const;
};
