#pragma once

#include "MaxSdk/ClassId.h"

// The host classes the stand-in implements or lets fixtures create. The values of the host's own
// classes are fixed; those marked "stand-in" are our own and collide with no host or plug-in id.
// The null id (0, 0) is given to no class.
#define TRIOBJ_CLASS_ID 0x0009
#define BOXOBJ_CLASS_ID 0x0010
#define SPHERE_CLASS_ID 0x0011
#define CYLINDER_CLASS_ID 0x0012
#define DERIVOB_CLASS_ID 0x0001

const Class_ID triObjectClassID(TRIOBJ_CLASS_ID, 0);
const Class_ID defObjectClassID(0x0AF3D, 0);
const Class_ID polyObjectClassID(0x5B6E0001, 0x1F3A0001);  // stand-in
const Class_ID derivObjClassID(DERIVOB_CLASS_ID, 0);
const Class_ID boxObjectClassID(BOXOBJ_CLASS_ID, 0);
const Class_ID sphereObjectClassID(SPHERE_CLASS_ID, 0);
const Class_ID cylinderObjectClassID(CYLINDER_CLASS_ID, 0);
const Class_ID capsuleObjectClassID(0x6D3D77AC, 0x79C939A9);
const Class_ID planeObjectClassID(0x081F1DFC, 0x77566F65);
const Class_ID oldBoneObjectClassID(0x8A63C0, 0);
const Class_ID boneObjectClassID(0x28BF6E8D, 0x2ECCA840);
const Class_ID boneLikeObjectClassID(0xFFFFFFFF, 0);
const Class_ID bipedSlaveControlClassID(0x9154, 0);
const Class_ID bipedBodyControlClassID(0x9156, 0);
const Class_ID footstepsClassID(0x3011, 0);
const Class_ID linearPositionClassID(0x2002, 0);
const Class_ID linearRotationClassID(0x2003, 0);
const Class_ID lookAtRotationClassID(0x2006, 0);
const Class_ID lookAtConstraintClassID(0x2021, 0);
const Class_ID skinModifierClassID(0x0095C723, 0x00015666);
const Class_ID physiqueModifierClassID(0x100, 0);
const Class_ID morpherModifierClassID(0x17BB6854, 0xA5CBA2A3);
const Class_ID standardFogClassID(0x10000001, 0);
const Class_ID multiMaterialClassID(0x200, 0);

// Stand-in classes with ids of our own.
const Class_ID prsControlClassID(0x5B6E0002, 0x1F3A0002);
const Class_ID splinePositionClassID(0x5B6E0003, 0x1F3A0003);
const Class_ID splineRotationClassID(0x5B6E0004, 0x1F3A0004);
const Class_ID keyScaleClassID(0x5B6E0005, 0x1F3A0005);
const Class_ID keyFloatClassID(0x5B6E0006, 0x1F3A0006);
const Class_ID layerClassID(0x5B6E0007, 0x1F3A0007);
const Class_ID cameraObjectClassID(0x5B6E0008, 0x1F3A0008);
const Class_ID lightObjectClassID(0x5B6E0009, 0x1F3A0009);
const Class_ID dummyHelperClassID(0x5B6E000A, 0x1F3A000A);
const Class_ID polyLineShapeClassID(0x5B6E000B, 0x1F3A000B);
const Class_ID standInMaterialClassID(0x5B6E000C, 0x1F3A000C);
const Class_ID noteTrackClassID(0x5B6E000D, 0x1F3A000D);
const Class_ID paramBlockClassID(0x5B6E000E, 0x1F3A000E);
