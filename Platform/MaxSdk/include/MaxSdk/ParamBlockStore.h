#pragma once

#include <string>

#include "MaxSdk/IParamBlock2.h"

class TiXmlElement;

namespace MaxSdk {

// Maps the reference targets of a saved scene to numbers and back; 0 stands for null.
class ReferenceIds {
public:
    virtual ~ReferenceIds() = default;
    virtual int IdOf(ReferenceTarget* target) = 0;
    virtual ReferenceTarget* TargetOf(int id) = 0;
};

// Writes the block as a "paramBlock" child of parent: its id and version, then every parameter's id,
// type and value (tables: each element in order).
void SaveParamBlock(IParamBlock2& block, TiXmlElement& parent, ReferenceIds& ids);

// Restores saved values into a block built from the current table. Parameters are matched by id and
// type; unknown ids and changed types are skipped, missing ids keep their defaults. Malformed values
// give false with the reason in error, naming the parameter; the block then keeps what was loaded
// before the fault.
bool LoadParamBlock(IParamBlock2& block, const TiXmlElement& element, ReferenceIds& ids, std::string& error);

}  // namespace MaxSdk
