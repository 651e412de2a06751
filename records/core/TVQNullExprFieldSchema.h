// A null-expression data field schema.
#pragma once

#include "TVQFieldSchema.h"

class TVQNullExprFieldSchema : public TVQFieldSchema
{
public:
    TVQNullExprFieldSchema() = default;
    explicit TVQNullExprFieldSchema(ITVQFieldSchema *adopted)
        : TVQFieldSchema(adopted)
    {}
    // The kind-specific form of a field schema; empty when the schema is of another kind.
    static TVQNullExprFieldSchema from(const TVQFieldSchema &schema);

    bool exprFlag() const;
};
