#pragma once

#include <string>
#include <vector>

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

// What a load could not keep as the file holds it, at the line of the file that holds it.
struct LoadNote {
    int line;
    std::string message;
};

// Restores saved values into a block built from the current table. Parameters are matched by id and
// type. The load goes on past what the block cannot keep as written, with a note for each: an unknown
// id or a changed type (the parameter keeps its default), a value in place of a table (the table keeps
// its rows), a value outside the declared range (brought to the nearer end, as the parameter's
// controls do), a parameter written twice (the last is kept), a fixed-size table of another count
// (kept at its declared size: rows beyond it dropped, missing rows at their defaults) and a block
// version other than the table's. Missing ids keep their defaults. Malformed values give false with
// the reason in error, naming the parameter; the block then keeps what was loaded before the fault.
bool LoadParamBlock(IParamBlock2& block, const TiXmlElement& element, ReferenceIds& ids, std::string& error,
                    std::vector<LoadNote>& notes);

}  // namespace MaxSdk
