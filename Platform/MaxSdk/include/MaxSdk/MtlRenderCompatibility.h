#pragma once

#include "MaxSdk/CustomControls.h"
#include "MaxSdk/FunctionPublishing.h"

#define IMTLRENDER_COMPATIBILITY_MTLBASE_INTERFACEID Interface_ID(0x5537445b, 0x70a97e02)

// The interface through which a material or map class tells the host which renderers it works with
// and which icons the material browser shows for it. A class descriptor derives from it; its
// descriptor is declared on that class descriptor, which lists it among its interfaces.
class IMtlRender_Compatibility_MtlBase : public FPStaticInterface {
public:
    explicit IMtlRender_Compatibility_MtlBase(ClassDesc2& descriptor);

    virtual bool IsCompatibleWithRenderer(ClassDesc& rendererClassDesc) = 0;
    // False: the browser shows its own icons for the class.
    virtual bool GetCustomMtlBrowserIcon(HIMAGELIST& images, int& inactiveIndex, int& activeIndex,
                                         int& disabledIndex) = 0;
};

// The class descriptor's compatibility interface, or null when it declares none.
IMtlRender_Compatibility_MtlBase* GetMtlRenderCompatibility(ClassDesc& mtlBaseClassDesc);
// Whether the host offers the material or map class with the renderer: a class that declares no
// compatibility works with every renderer, as the host takes it.
bool IsMtlRenderCompatible(ClassDesc& mtlBaseClassDesc, ClassDesc& rendererClassDesc);
