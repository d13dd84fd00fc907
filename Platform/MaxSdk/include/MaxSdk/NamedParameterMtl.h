#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/Mtl.h"

// A material of a class the stand-in knows only by its parameters, as other renderers' materials are
// to an exporter that reads them by name: its class id and one block (id 0, reference 0) of the
// parameters each instance declares by id, internal name and type.
class NamedParameterMtl : public Mtl {
public:
    struct Parameter {
        ParamID id;
        std::string name;
        ParamType2 type;
    };

    NamedParameterMtl(Class_ID classId, std::vector<Parameter> parameters);
    ~NamedParameterMtl() override;
    Class_ID ClassID() override { return classId_; }
    const std::vector<Parameter>& Parameters() const;
    IParamBlock2* Block() { return block_; }

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override { return i == 0 ? block_ : nullptr; }
    void SetReference(int i, RefTargetHandle target) override;
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int i) override { return i == 0 ? block_ : nullptr; }
    IParamBlock2* GetParamBlockByID(short id) override { return block_ && block_->ID() == id ? block_ : nullptr; }
    ReferenceTarget* Clone(RemapDir& remap) override;

private:
    struct Declaration;
    explicit NamedParameterMtl(Class_ID classId, std::shared_ptr<Declaration> declaration);

    Class_ID classId_;
    // Shared with clones, whose blocks are cloned from this one's and so describe themselves by it.
    std::shared_ptr<Declaration> declaration_;
    IParamBlock2* block_ = nullptr;
};
