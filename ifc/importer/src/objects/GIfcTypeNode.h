// The static type node of one importer class: its fixed id, the IFC entity name it stands for,
// its base class's node and the factory that makes an object of the class around an entity.
#pragma once

#include <stepweave/Stepweave.h>

#include <cstdint>
#include <memory>

class GIfcEntity;

using GIfcFactory = std::shared_ptr<GIfcEntity> (*)(StepweaveHandle entity);

struct GIfcTypeNode
{
    int32_t id;
    const char *ifcName;
    const GIfcTypeNode *base;
    GIfcFactory factory;

    // True when node is this node or one of its bases.
    bool isA(const GIfcTypeNode &node) const;
    int depth() const;
};

// Declares the node of a class; GIFC_DEFINE_NODE in the class's source file defines it.
#define GIFC_DECLARE_NODE                                                                          \
public:                                                                                            \
    static const GIfcTypeNode &node();                                                             \
    const GIfcTypeNode &typeNode() const override                                                  \
    {                                                                                              \
        return node();                                                                             \
    }

#define GIFC_DEFINE_NODE(Name, Id, BaseClass)                                                      \
    const GIfcTypeNode &G##Name::node()                                                            \
    {                                                                                              \
        static const GIfcTypeNode made{Id, #Name, &BaseClass::node(), &adoptEntity<G##Name>};      \
        return made;                                                                               \
    }

// A class that adds nothing but its node.
#define GIFC_NODE_CLASS(Name, Base)                                                                \
    class G##Name : public Base                                                                    \
    {                                                                                              \
    public:                                                                                        \
        using Base::Base;                                                                          \
        GIFC_DECLARE_NODE                                                                          \
    };
