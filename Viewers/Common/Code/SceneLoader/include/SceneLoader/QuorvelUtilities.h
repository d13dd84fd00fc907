#pragma once

#include <SceneLoader/BoundingVolume.h>
#include <SceneLoader/ObjectExtraData.h>
#include <SceneLoader/ObjectParameters.h>
#include <SceneLoader/UpAxis.h>

#include <OgreAnimation.h>
#include <OgreBillboardSet.h>
#include <OgreColourValue.h>
#include <OgreCommon.h>
#include <OgreFrustum.h>
#include <OgreHardwareBuffer.h>
#include <OgreLight.h>
#include <OgreNode.h>
#include <OgrePixelFormat.h>
#include <OgrePlane.h>
#include <OgreQuaternion.h>
#include <OgreSceneManager.h>
#include <OgreString.h>
#include <OgreTexture.h>
#include <OgreVector.h>

#include <cstdint>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

namespace Quorvel {

// The stateless readers, parsers, path and resource-group operations the scene loader and the
// viewers share. Readers never fail by themselves: a missing attribute gives the default and an
// unreadable number gives 0. Parsers raise Ogre::InvalidParametersException for an unknown word.
class QuorvelUtilities
{
public:
    QuorvelUtilities() = delete;

    // ---- XML documents and elements ----

    // Opens the file through OGRE's resource groups (the named group first, then any group that
    // holds it) and parses it. Raises OGRE's file-not-found exception when no group has the file
    // and Ogre::InvalidStateException when it is not well-formed XML or nests deeper than
    // MaximumXmlNesting (Files/XmlFile.h).
    static void LoadXmlDocument(const Ogre::String& fileName, TiXmlDocument& document,
                                const Ogre::String& resourceGroupName);
    // What TinyXML says of a document that failed to parse, with the line and column it knows:
    // "Error reading end tag. (line 3, column 7)".
    static Ogre::String DescribeXmlError(const TiXmlDocument& document);

    // The first child element when previous is null, else the element after previous; null at the
    // end or for a null parent. Text, comments and declarations are skipped.
    static const TiXmlElement* GetChildElement(const TiXmlElement* parent, const TiXmlElement* previous);
    // Direct child elements with that name.
    static int GetChildElementCount(const TiXmlElement* element, const char* name);
    // Elements with that name in the subtree, the element itself included.
    static int GetElementCount(const TiXmlElement* element, const char* name);
    // The text of the first run of adjacent text and CDATA children; empty when there is none.
    static Ogre::String GetElementText(const TiXmlElement* element);

    // ---- Attributes: an absent (or, where a default is given, empty) attribute gives the default ----

    static Ogre::String GetStringAttribute(const TiXmlElement* element, const char* name);
    static Ogre::String GetStringAttribute(const TiXmlElement* element, const char* name,
                                           const Ogre::String& defaultValue);
    static float GetRealAttribute(const TiXmlElement* element, const char* name, float defaultValue);
    static std::int32_t GetIntAttribute(const TiXmlElement* element, const char* name, std::int32_t defaultValue);
    static std::uint32_t GetUIntAttribute(const TiXmlElement* element, const char* name,
                                          std::uint32_t defaultValue);

    // The range of a count that a file gives to OGRE or to the size of a table: what a scene can use.
    // Past it OGRE would allocate without end (a pool of two billion billboards, a plane of a billion
    // segments) or fail on a value it cannot take.
    struct CountRange
    {
        std::int32_t minimum;
        std::int32_t maximum;
    };
    static constexpr CountRange BillboardPoolSizes{0, 100000};
    static constexpr CountRange PlaneSegments{1, 1024};
    static constexpr CountRange TextureCoordinateSets{0, OGRE_MAX_TEXTURE_COORD_SETS};
    static constexpr CountRange BoundingVolumeFaces{0, 65536};
    // The side of a texture the scene asks to be rendered into: the largest that OpenGL drivers take
    // (beyond it one texture alone would pass a gigabyte, and shadow sizes would wrap in 16 bits).
    static constexpr CountRange TextureSides{1, 16384};
    // Shadow textures: one for each light OGRE renders at once, times the splits of a split scheme.
    static constexpr CountRange ShadowTextureCounts{1, 4 * OGRE_MAX_SIMULTANEOUS_LIGHTS};
    // A whole number brought into the range, with a log line naming the element, its line and the
    // value used, when the file's value lies outside it.
    static std::int32_t GetCountAttribute(const TiXmlElement* element, const char* name, std::int32_t defaultValue,
                                          CountRange range);
    static bool GetBoolAttribute(const TiXmlElement* element, const char* name, bool defaultValue);
    static Types::NodeVisibility GetNodeVisibilityAttribute(const TiXmlElement* element, const char* name);
    static Types::ObjectVisibility GetObjectVisibilityAttribute(const TiXmlElement* element, const char* name);
    static Ogre::TextureType GetTextureTypeAttribute(const TiXmlElement* element, const char* name,
                                                     Ogre::TextureType defaultValue);
    static Ogre::PixelFormat GetPixelFormatAttribute(const TiXmlElement* element, const char* name,
                                                     Ogre::PixelFormat defaultValue);
    static void LoadId(const TiXmlElement* element, Ogre::String& id);

    // One pass over the element's attributes for elements whose attributes are read together:
    // values[i] becomes the value of names[i], or null when the element lacks it.
    static void ReadAttributes(const TiXmlElement* element, const char* const* names, const char** values,
                               size_t count);
    // A value so read, as the getters above read it: null gives the empty text, and a null or empty
    // value gives the default.
    static Ogre::String StringValue(const char* value);
    static float RealValue(const char* value, float defaultValue);
    static bool BoolValue(const char* value, bool defaultValue);
    static const char* NonEmptyValue(const char* value, const char* defaultValue);

    // ---- Values that many elements share ----

    static Ogre::Vector3 LoadXYZ(const TiXmlElement* element);
    static Ogre::Vector4 LoadXYZW(const TiXmlElement* element);
    // "a" defaults to 1, the others to 0.
    static Ogre::ColourValue LoadColor(const TiXmlElement* element);
    // "d" is the plane's d as OGRE holds it.
    static Ogre::Plane LoadPlane(const TiXmlElement* element);
    static Ogre::Plane GetPlaneAttributes(const TiXmlElement* element, float defaultX, float defaultY,
                                          float defaultZ, float defaultD);
    static Ogre::FloatRect LoadRectangle(const TiXmlElement* element);
    static void LoadClipping(const TiXmlElement* element, float& nearDistance, float& farDistance);
    // A quaternion ("qx".."qw"), an angle and axis, or Euler angles with an order; the identity when
    // the element has none of them. A quaternion of four zeros is read as the identity.
    static Ogre::Quaternion LoadRotation(const TiXmlElement* element);
    static void LoadNote(const TiXmlElement* element, Types::Note& note);
    static void LoadNoteTrack(const TiXmlElement* element, Types::NoteTrack& noteTrack);
    static void LoadNoteTracks(const TiXmlElement* element, Types::NoteTracks& noteTracks);
    static void LoadCustomParameters(const TiXmlElement* element, Types::CustomParameters& parameters);
    // Entry i is the material of sub-entity i; entries no child names stay empty.
    static void LoadSubentities(const TiXmlElement* element, std::vector<Ogre::String>& materials);
    static void LoadBufferUsage(const TiXmlElement* element, Ogre::HardwareBuffer::Usage& usage,
                                bool& shadowed);
    static void LoadBoundingVolume(const TiXmlElement* element, Types::BoundingVolume& volume);
    static void LoadBoundingVolumeFaces(const TiXmlElement* facesElement, int faceCount,
                                        std::vector<Types::BoundingVolume::Face>& faces);

    // ---- Enumerated words, compared after lower-casing (pixel formats exactly) ----

    static Ogre::SkeletonAnimationBlendMode ParseSkeletonAnimationBlendMode(const Ogre::String& text);
    static Ogre::Light::LightTypes ParseLightType(const Ogre::String& text);
    static Ogre::ProjectionType ParseProjectionType(const Ogre::String& text);
    static Ogre::BillboardType ParseBillboardType(const Ogre::String& text);
    static Ogre::BillboardOrigin ParseBillboardOrigin(const Ogre::String& text);
    static Ogre::BillboardRotationType ParseBillboardRotationType(const Ogre::String& text);
    static Ogre::HardwareBuffer::Usage ParseHardwareBufferUsage(const Ogre::String& text);
    static Ogre::Node::TransformSpace ParseTransformSpace(const Ogre::String& text);
    static Types::BoundingVolumeType ParseBoundingVolumeType(const Ogre::String& text);
    static Ogre::ShadowTechnique ParseShadowTechnique(const Ogre::String& text);
    static UpAxis ParseUpAxis(const Ogre::String& text);
    static Ogre::Animation::InterpolationMode ParseAnimationInterpolationMode(const Ogre::String& text);
    static Ogre::Animation::RotationInterpolationMode ParseAnimationRotationInterpolationMode(
        const Ogre::String& text);
    static Ogre::TextureType ParseTextureType(const Ogre::String& text);
    // A queue name with an optional "+offset", or a decimal number; always a valid OGRE queue id.
    static Ogre::uint8 ParseRenderQueue(const Ogre::String& text);
    static Ogre::PixelFormat ParsePixelFormat(const Ogre::String& text);

    // These never fail.
    static bool ParseBool(const Ogre::String& text);
    static Types::NodeVisibility ParseNodeVisibility(const Ogre::String& text);
    static Types::ObjectVisibility ParseObjectVisibility(const Ogre::String& text);
    static Ogre::FogMode ParseFogMode(const Ogre::String& text);
    // Fills the scene type mask (0 when no word matched) and tells whether a word matched.
    static bool ParseSceneManagerType(const Ogre::String& text, Ogre::SceneTypeMask& sceneType);
    // The OGRE scene manager type that serves a scene type of ParseSceneManagerType: the octree one
    // for exteriors, the BSP one for interiors, the default one for the rest.
    static Ogre::String GetSceneManagerTypeName(Ogre::SceneTypeMask sceneType);

    // ---- Paths and files: "/" and "\" both separate; Windows forms are accepted when read ----

    static bool IsSeparator(char c);
    static void EnsureTrailingPathSeparator(Ogre::String& path);
    // "/x" (a POSIX root path), "C:..." and a network path "\\server" or "//server" are absolute;
    // a path that begins with one backslash is relative, as it is where it was written.
    static bool IsAbsolutePath(const Ogre::String& path);
    // The path made absolute against the working folder with "." and ".." resolved and "/"
    // separators; the file system is not consulted.
    static void MakeFullPath(Ogre::String& path);
    static Ogre::String JoinPath(const Ogre::String& baseDirectory, const Ogre::String& path);
    // The running program's folder, with "/" separators and a trailing "/".
    static Ogre::String GetApplicationDirectory();
    static Ogre::String GetApplicationDirectoryString();
    // An existing folder counts too.
    static bool FileExists(const Ogre::String& path);
    // A file that cannot be removed is ignored.
    static void DeleteFile(const Ogre::String& path);
    static bool EndsWithNoCase(const Ogre::String& text, const Ogre::String& ending);
    // False for the image formats that are not offered for saving (extension in lower case, no dot).
    static bool IsSaveableImageExtension(const Ogre::String& extension);

    // ---- Resource groups ----

    static bool IsBuiltInResourceGroup(const Ogre::String& groupName);
    // Destroys every group but OGRE's built-in ones, then creates groupToCreate when it is not empty.
    static void DestroyResourceGroups(const Ogre::String& groupToCreate);
    // Adds the location to the group unless the group already has one of that type for the same
    // folder, however spelt ("media", "media/", "./media"): a folder added twice has its scripts
    // parsed twice. A recursive request for a folder the group lists without recursion replaces that
    // entry. A folder ("FileSystem") is added as a regular-file folder (StaticPlugins/RegularFileFolders.h),
    // which the root must know. True when it was added.
    static bool AddResourceLocation(const Ogre::String& location, const Ogre::String& type,
                                    const Ogre::String& groupName, bool recursive = false);

    // ---- Powers of two ----

    static bool IsPowerOfTwo(std::uint32_t value);
    // The smallest power of two strictly greater than the value.
    static std::uint32_t NextPowerOfTwo(std::uint32_t value);
    // The largest power of two strictly below the value.
    static std::uint32_t PreviousPowerOfTwo(std::uint32_t value);

    // ---- Scene objects ----

    static const Ogre::String& GetDefaultLightName();
    // Creates the directional default light unless the scene manager already has it; true when created.
    static bool CreateDefaultLight(Ogre::SceneManager* sceneManager, UpAxis upAxis);
    // An entity of the mesh whose sub-entity i gets material i of the list; an empty name keeps the
    // mesh's material, names beyond the sub-entities are ignored.
    static Ogre::Entity* CreateEntity(Ogre::SceneManager* sceneManager, const Ogre::String& name,
                                      const Ogre::String& meshName, const std::vector<Ogre::String>& materials);
    static void SetCustomParameters(Ogre::Renderable* renderable, const Types::CustomParameters& parameters);
    static void SetCustomParameters(Ogre::Entity* entity, const Types::CustomParameters& parameters);
    static void SetNodeVisibility(Ogre::SceneNode* node, Types::NodeVisibility visibility);
    // The node's initial state becomes the identity while it keeps its current transform.
    static void SetInitialStateToIdentity(Ogre::SceneNode* node);
    // The identity for Y up, a quarter turn about X for Z up.
    static const Ogre::Quaternion& GetUpAxisRotation(UpAxis upAxis);
    static Ogre::String GetMovablePlaneName(const Ogre::String& planeName);
};

}  // namespace Quorvel
