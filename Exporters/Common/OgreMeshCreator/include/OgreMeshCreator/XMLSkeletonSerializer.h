#pragma once

#include <OgreSkeleton.h>

#include <memory>

class TiXmlDocument;
class TiXmlElement;

namespace Ogre {

// Writes a skeleton as OGRE's XML skeleton form (.skeleton.xml): bones with their binding pose, the
// hierarchy, node animations and links to other skeletons' animations.
class XMLSkeletonSerializer
{
public:
    XMLSkeletonSerializer();
    virtual ~XMLSkeletonSerializer();

    // Writes the skeleton to the file (a full path); a file that cannot be written is logged at
    // level 0, leaves an earlier file as it was and gives false.
    bool exportSkeleton(const Skeleton* skeleton, const String& filename);

private:
    void writeSkeleton(TiXmlElement* rootNode, const Skeleton* skeleton);
    void writeBone(TiXmlElement* bonesNode, const Bone* bone);
    void writeBoneParent(TiXmlElement* boneHierarchyNode, const String& boneName, const String& parentName);
    void writeAnimation(TiXmlElement* animsNode, const Animation* animation);
    void writeAnimationTrack(TiXmlElement* tracksNode, const NodeAnimationTrack* track);
    void writeKeyFrame(TiXmlElement* keysNode, const TransformKeyFrame* keyFrame);
    void writeSkeletonAnimationLink(TiXmlElement* linksNode, const LinkedSkeletonAnimationSource& link);

    std::unique_ptr<TiXmlDocument> mXMLDoc;
};

}  // namespace Ogre
