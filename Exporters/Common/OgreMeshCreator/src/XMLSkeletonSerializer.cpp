/*
 * Turns an Ogre skeleton into an XML tree held in memory and then saves that tree to a file.
 * exportSkeleton keeps the document in a member for the length of one call and hands its root
 * element to writeSkeleton, which walks the skeleton and adds the sections in a fixed order:
 * bones, parent links, animations, then links to other skeletons. Below that, a helper for each
 * kind of item appends an element to the node it is given and fills it in. Bones carry both a
 * handle and a name, but the parent links and the tracks refer to them by name alone.
 */
#include "OgreMeshCreator/XMLSkeletonSerializer.h"

#include "OgreXmlWriting.h"

#include <OgreAnimation.h>
#include <OgreAnimationTrack.h>
#include <OgreBone.h>
#include <OgreKeyFrame.h>

#include <tinyxml.h>

using Quorvel::AppendElement;
using Quorvel::FloatText;
using Quorvel::SetVectorAttributes;

namespace Ogre {

namespace {

// A rotation as an angle and its axis; the "axis" child comes before the "angle" attribute is set,
// which the printer keeps on the element's own line either way.
void WriteRotation(TiXmlElement* parent, const char* name, const Quaternion& orientation)
{
    // The turn is stored in radians: 45 degrees about z gives an angle of about 0.785 and the axis
    // (0, 0, 1).
    TiXmlElement* rotationNode = AppendElement(parent, name);
    Radian angle;
    Vector3 axis;
    orientation.ToAngleAxis(angle, axis);
    SetVectorAttributes(AppendElement(rotationNode, "axis"), axis);
    rotationNode->SetAttribute("angle", FloatText(angle.valueRadians()));
}

// A scale is written only when it differs from 1 at all.
void WriteScale(TiXmlElement* parent, const Vector3& scale)
{
    if (scale != Vector3::UNIT_SCALE)
        SetVectorAttributes(AppendElement(parent, "scale"), scale);
}

}  // namespace

XMLSkeletonSerializer::XMLSkeletonSerializer() {}

XMLSkeletonSerializer::~XMLSkeletonSerializer() {}

// Nothing reaches the file until the whole tree is built, so an exception raised while reading the
// skeleton leaves the file untouched and passes on to the caller. A failed save is reported by the
// return value instead.
bool XMLSkeletonSerializer::exportSkeleton(const Skeleton* skeleton, const String& filename)
{
    mXMLDoc.reset(new TiXmlDocument);
    TiXmlElement* rootNode = AppendElement(mXMLDoc.get(), "skeleton");
    try
    {
        writeSkeleton(rootNode, skeleton);
    }
    catch (...)
    {
        // The half-built tree is dropped here because the document is a member and would otherwise
        // outlive the failed call.
        mXMLDoc.reset();
        throw;
    }
    const bool saved = Quorvel::SaveXmlDocument(*mXMLDoc, filename);
    mXMLDoc.reset();
    return saved;
}

// Bone handles must run from 0 to getNumBones() - 1 without a gap, since each bone is used without
// a null check.
void XMLSkeletonSerializer::writeSkeleton(TiXmlElement* rootNode, const Skeleton* skeleton)
{
    TiXmlElement* bonesNode = AppendElement(rootNode, "bones");
    const unsigned short boneCount = skeleton->getNumBones();
    for (unsigned short handle = 0; handle < boneCount; ++handle)
        writeBone(bonesNode, skeleton->getBone(handle));

    // A second pass, so that every bone is listed before a link names it. Root bones get no entry:
    // a chain of three bones yields two links.
    TiXmlElement* hierarchyNode = AppendElement(rootNode, "bonehierarchy");
    for (unsigned short handle = 0; handle < boneCount; ++handle)
    {
        const Bone* bone = skeleton->getBone(handle);
        if (const Node* parent = bone->getParent())
            writeBoneParent(hierarchyNode, bone->getName(), parent->getName());
    }

    TiXmlElement* animationsNode = AppendElement(rootNode, "animations");
    for (unsigned short index = 0; index < skeleton->getNumAnimations(); ++index)
        writeAnimation(animationsNode, skeleton->getAnimation(index));

    // Without links the "animationlinks" element is left out altogether, whereas "animations" is
    // written even when it stays empty.
    const Skeleton::LinkedSkeletonAnimSourceList& links = skeleton->getLinkedSkeletonAnimationSources();
    if (links.empty())
        return;
    TiXmlElement* linksNode = AppendElement(rootNode, "animationlinks");
    for (const LinkedSkeletonAnimationSource& link : links)
        writeSkeletonAnimationLink(linksNode, link);
}

// Position, rotation and scale are the bone's current values relative to its parent, not its
// stored binding pose. A skeleton that an animation has moved would therefore be written as moved.
void XMLSkeletonSerializer::writeBone(TiXmlElement* bonesNode, const Bone* bone)
{
    TiXmlElement* boneNode = AppendElement(bonesNode, "bone");
    boneNode->SetAttribute("id", StringConverter::toString(bone->getHandle()));
    boneNode->SetAttribute("name", bone->getName());
    SetVectorAttributes(AppendElement(boneNode, "position"), bone->getPosition());
    WriteRotation(boneNode, "rotation", bone->getOrientation());
    WriteScale(boneNode, bone->getScale());
}

void XMLSkeletonSerializer::writeBoneParent(TiXmlElement* boneHierarchyNode, const String& boneName,
                                            const String& parentName)
{
    TiXmlElement* parentNode = AppendElement(boneHierarchyNode, "boneparent");
    parentNode->SetAttribute("bone", boneName);
    parentNode->SetAttribute("parent", parentName);
}

// Only node tracks are visited; numeric or vertex tracks of the same animation do not reach the
// file.
void XMLSkeletonSerializer::writeAnimation(TiXmlElement* animsNode, const Animation* animation)
{
    TiXmlElement* animationNode = AppendElement(animsNode, "animation");
    animationNode->SetAttribute("name", animation->getName());
    animationNode->SetAttribute("length", FloatText(animation->getLength()));
    TiXmlElement* tracksNode = AppendElement(animationNode, "tracks");
    // The track list is ordered by handle.
    for (const auto& entry : animation->_getNodeTrackList())
        writeAnimationTrack(tracksNode, entry.second);
}

// The track must have an associated node, whose name is the track's only tie to its bone; the
// track's own handle is not written.
void XMLSkeletonSerializer::writeAnimationTrack(TiXmlElement* tracksNode, const NodeAnimationTrack* track)
{
    TiXmlElement* trackNode = AppendElement(tracksNode, "track");
    trackNode->SetAttribute("bone", track->getAssociatedNode()->getName());
    TiXmlElement* keyFramesNode = AppendElement(trackNode, "keyframes");
    for (unsigned short index = 0; index < track->getNumKeyFrames(); ++index)
        writeKeyFrame(keyFramesNode, track->getNodeKeyFrame(index));
}

// Ogre applies these values on top of the bone's binding pose. A key that changes nothing still
// gets its "translate" and "rotate" elements, and only the scale may be missing.
void XMLSkeletonSerializer::writeKeyFrame(TiXmlElement* keysNode, const TransformKeyFrame* keyFrame)
{
    TiXmlElement* keyFrameNode = AppendElement(keysNode, "keyframe");
    keyFrameNode->SetAttribute("time", FloatText(keyFrame->getTime()));
    SetVectorAttributes(AppendElement(keyFrameNode, "translate"), keyFrame->getTranslate());
    WriteRotation(keyFrameNode, "rotate", keyFrame->getRotation());
    WriteScale(keyFrameNode, keyFrame->getScale());
}

void XMLSkeletonSerializer::writeSkeletonAnimationLink(TiXmlElement* linksNode, const LinkedSkeletonAnimationSource& link)
{
    TiXmlElement* linkNode = AppendElement(linksNode, "animationlink");
    linkNode->SetAttribute("skeletonName", link.skeletonName);
    linkNode->SetAttribute("scale", FloatText(link.scale));
}

}  // namespace Ogre
