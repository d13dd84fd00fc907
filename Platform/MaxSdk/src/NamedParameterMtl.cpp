/*
 * Implements a material whose parameters are given as a list at run time. The list becomes a
 * Declaration, whose descriptor shapes the parameter block held as reference 0. A material and its
 * clones share one Declaration, which lives until the last of them is gone.
 */
#include "MaxSdk/NamedParameterMtl.h"

struct NamedParameterMtl::Declaration {
    explicit Declaration(std::vector<Parameter> declared)
        : parameters(std::move(declared)), block(0, "Parameters", 0, nullptr, 0, 1, 0, Definitions(parameters)) {}

    // The definitions name the parameters' own strings, which stay in place as long as the declaration.
    static std::vector<ParamDef> Definitions(const std::vector<Parameter>& parameters) {
        std::vector<ParamDef> definitions;
        for (const Parameter& parameter : parameters) {
            // A table parameter starts with no entries and may grow; the others hold a single
            // value.
            if (IsTabType(parameter.type))
                definitions.emplace_back(parameter.id, parameter.name.c_str(), parameter.type, 0, P_VARIABLE_SIZE, 0);
            else
                definitions.emplace_back(parameter.id, parameter.name.c_str(), parameter.type, 0, 0);
        }
        return definitions;
    }

    // Must stay declared before block: members are initialised in this order, and block's
    // definitions point into these strings.
    const std::vector<Parameter> parameters;
    ParamBlockDesc2 block;
};

// The delegated constructor stores the declaration first, since creating the block needs its
// descriptor.
NamedParameterMtl::NamedParameterMtl(Class_ID classId, std::vector<Parameter> parameters)
    : NamedParameterMtl(classId, std::make_shared<Declaration>(std::move(parameters))) {
    ReplaceReference(0, CreateParameterBlock2(&declaration_->block, this));
}

// Leaves the material without a block, so that Clone can put in a copy of the original's instead
// of a fresh one.
NamedParameterMtl::NamedParameterMtl(Class_ID classId, std::shared_ptr<Declaration> declaration)
    : classId_(classId), declaration_(std::move(declaration)) {}

NamedParameterMtl::~NamedParameterMtl() {
    // The block describes itself by the declaration, so it goes first.
    DeleteAllRefsFromMe();
}

const std::vector<NamedParameterMtl::Parameter>& NamedParameterMtl::Parameters() const { return declaration_->parameters; }

void NamedParameterMtl::SetReference(int i, RefTargetHandle target) {
    if (i == 0) block_ = dynamic_cast<IParamBlock2*>(target);
}

ReferenceTarget* NamedParameterMtl::Clone(RemapDir& remap) {
    auto* clone = new NamedParameterMtl(classId_, declaration_);
    clone->SetName(GetName());
    clone->ReplaceReference(0, remap.CloneRef(block_));
    // Makes the clone, not this material, the owner of the copied block.
    if (clone->block_) clone->block_->SetOwner(clone);
    BaseClone(this, clone, remap);
    return clone;
}
