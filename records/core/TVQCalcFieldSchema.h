// A calculated field schema.
#pragma once

#include "TVQFieldSchema.h"

class TVQCalcFieldSchema : public TVQFieldSchema
{
public:
    TVQCalcFieldSchema() = default;
    explicit TVQCalcFieldSchema(ITVQFieldSchema *adopted)
        : TVQFieldSchema(adopted)
    {}
    // The kind-specific form of a field schema; empty when the schema is of another kind.
    static TVQCalcFieldSchema from(const TVQFieldSchema &schema);

    bool calcFlag() const;
};
