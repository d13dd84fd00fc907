#pragma once

#include <vector>

#include "MaxSdk/ClassId.h"
#include "MaxSdk/MaxTypes.h"

class ReferenceMaker;
class ParamBlockDesc2;
class FPInterface;
class Animatable;
class Interface;
class IMtlParams;
class IAutoMParamDlg;
class ReferenceTarget;

typedef short BlockID;

// Describes a plug-in class to the host: its ids, names and how to create it.
class ClassDesc {
public:
    virtual ~ClassDesc() = default;
    virtual int IsPublic() = 0;
    virtual void* Create(BOOL loading = FALSE) = 0;
    virtual int BeginCreate(void*) { return 0; }
    virtual int EndCreate(void*) { return 0; }
    virtual const TCHAR* ClassName() = 0;
    virtual SClass_ID SuperClassID() = 0;
    virtual Class_ID ClassID() = 0;
    virtual const TCHAR* Category() = 0;
    virtual BOOL OkToCreate(void*) { return TRUE; }
    virtual DWORD InitialRollupPageState() { return 0x7FFFFFFF; }
    virtual const TCHAR* InternalName() { return nullptr; }
    virtual HINSTANCE HInstance() { return nullptr; }
    virtual int NumParamBlockDescs() { return 0; }
    virtual ParamBlockDesc2* GetParamBlockDesc(int) { return nullptr; }
    virtual ParamBlockDesc2* GetParamBlockDescByID(BlockID) { return nullptr; }
    virtual void MakeAutoParamBlocks(ReferenceMaker*) {}
};

// A class descriptor with parameter-block descriptors and published interfaces. Parameter-block
// descriptors add themselves when they are constructed; so do interface descriptors.
class ClassDesc2 : public ClassDesc {
public:
    int NumParamBlockDescs() override { return static_cast<int>(blocks_.size()); }
    ParamBlockDesc2* GetParamBlockDesc(int i) override;
    ParamBlockDesc2* GetParamBlockDescByID(BlockID id) override;
    // Builds every auto-construct block with its defaults and makes it the owner's reference of the
    // block's reference number.
    void MakeAutoParamBlocks(ReferenceMaker* owner) override;
    // Puts every block of the owner that this descriptor declares back to its defaults.
    void Reset(ReferenceMaker* owner, BOOL updateUI = TRUE, BOOL callSetHandlers = TRUE);

    void AddParamBlockDesc(ParamBlockDesc2* desc);

    // The automatic user interface (ParamMap2.cpp): the command panel's rollups of every auto-UI block
    // of the object, one per declared map in declaration order. Beginning with the previous object of
    // the same class still open re-points its rollups instead; ending with the next object of the
    // same class keeps them for it.
    void BeginEditParams(Interface* ip, ReferenceMaker* obj, ULONG flags, Animatable* prev);
    void EndEditParams(Interface* ip, ReferenceMaker* obj, ULONG flags, Animatable* next);
    // The Material Editor's dialog of the object's auto-UI blocks.
    IAutoMParamDlg* CreateParamDlgs(HWND hwMtlEdit, IMtlParams* imp, ReferenceTarget* obj);
    // Shows every open rollup of the class's blocks again from its block.
    void InvalidateUI();
    int NumInterfaces() const { return static_cast<int>(interfaces_.size()); }
    FPInterface* GetInterfaceAt(int i) const { return i >= 0 && i < NumInterfaces() ? interfaces_[i] : nullptr; }
    void AddInterface(FPInterface* fp) { interfaces_.push_back(fp); }

private:
    std::vector<ParamBlockDesc2*> blocks_;
    std::vector<FPInterface*> interfaces_;
};

// The host's class table, filled from the libraries' descriptors.
class ClassDirectory {
public:
    void AddClass(ClassDesc* desc);
    void Clear() { classes_.clear(); }
    int Count() const { return static_cast<int>(classes_.size()); }
    ClassDesc* Get(int i) const { return i >= 0 && i < Count() ? classes_[i] : nullptr; }
    ClassDesc* FindClass(SClass_ID superClass, const Class_ID& id) const;
    // A new instance of the class, or null when the class is unknown.
    void* CreateInstance(SClass_ID superClass, const Class_ID& id, BOOL loading = FALSE) const;

private:
    std::vector<ClassDesc*> classes_;
};

ClassDirectory& GetClassDirectory();
void* CreateInstance(SClass_ID superClass, Class_ID id);
