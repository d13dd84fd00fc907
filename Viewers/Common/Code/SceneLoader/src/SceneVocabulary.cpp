/*
 * Builds, from a table of plain strings, a graph that says which attributes and child elements the
 * scene readers take at each place in a scene document. Vocabulary splits the strings, makes one
 * Kind per table row and links the kinds by pointer, so a kind may contain itself, as node does.
 * Scene() builds that graph on its first call and hands out the root kind; a caller then goes down
 * the document with ChildKind and asks ReadsAttribute on the way. The graph is not changed after
 * that.
 */
#include "SceneVocabulary.h"

#include <OgreException.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace Quorvel::SceneVocabulary {

namespace {

// Every kind of element the scene readers read, by the words each reader reads: its attributes, then
// its children. A child is written "name" when it is read as the kind of that name, "name:kind"
// otherwise, and "*:kind" when a child of any name is read as that kind. The attributes "*" make an
// open kind. A reader that learns a word adds it here too, or every scene that uses it is told the
// word is not read.
struct KindWords {
    // The key of the row, which children lists refer to. It must be unique: a second row of the
    // same name would replace the attributes of the first and append to its children.
    const char* name;
    // Words are parted by white space, and adjacent literals are joined without any. A row broken
    // over several literals therefore needs the blank at the end of each piece but the last, or
    // two words fuse into one that matches nothing.
    const char* attributes;
    const char* children;
};

// The order of the rows does not matter, as a child may name a kind that stands further down. The
// names are matched as exact text, so "colour" and "Colour" would be two words.
const KindWords Words[] = {
    {"scene",
     "id formatVersion minOgreVersion quorvelVersion author application upAxis unitsPerMeter unitType sceneManager",
     "environment renderTextures resourceLocations userData userDataReference instancedGeometries staticGeometries "
     "nodes queryFlags visibilityFlags externalUserData externals terrain light camera"},

    // What many readers share.
    {"xyz", "x y z", ""},
    {"rotation", "qw qx qy qz axisX axisY axisZ angle angleX angleY angleZ order", ""},
    {"colour", "r g b a", ""},
    {"clipping", "near far", ""},
    {"userDataReference", "id", ""},
    {"userData", "*", ""},
    {"noteTracks", "", "noteTrack"},
    {"noteTrack", "name", "note"},
    {"note", "time", ""},
    {"buffer", "usage useShadow", ""},
    {"customParameters", "", "*:customParameter"},
    {"customParameter", "id x y z w", ""},
    {"subentities", "", "*:subentity"},
    {"subentity", "index materialName", ""},
    {"animations", "", "animation"},
    {"animation", "name length interpolationMode rotationInterpolationMode enable loop", "keyframe"},
    {"keyframe", "time", "translation:xyz position:xyz rotation scale:xyz"},

    {"environment", "",
     "fog skyBox skyDome skyPlane clipping colourAmbient:colour colourBackground:colour shadows"},
    {"fog", "mode expDensity linearStart linearEnd density start end", "colourDiffuse:colour colour"},
    {"skyBox", "enable material distance drawFirst", "rotation userDataReference userData animations"},
    {"skyDome", "enable material curvature tiling distance drawFirst xSegments ySegments",
     "rotation userDataReference userData animations"},
    {"skyPlane", "enable material planeX planeY planeZ planeD scale bow tiling drawFirst xSegments ySegments",
     "rotation userDataReference userData animations"},
    {"shadows", "technique selfShadow farDistance", "shadowTextures colourShadow:colour shadowCameraSetup"},
    {"shadowTextures",
     "useDepthTexture size count offset fadeStart fadeEnd shadowCasterMaterial shadowReceiverMaterial", ""},
    {"shadowCameraSetup",
     "type useAggressiveFocusRegion useSimpleOptimalAdjust optimalAdjustFactor lightDirectionThreshold "
     "splitReduction splitFarDistance splitNearDistance splitCount splitPadding planeX planeY planeZ planeD",
     ""},

    {"renderTextures", "", "*:renderTexture"},
    {"renderTexture",
     "name width height pixelFormat textureType camera scheme clearEveryFrame autoUpdate hideRenderObject "
     "renderObjectName",
     "backgroundColor:colour colourBackground:colour materials hiddenObjects exclusiveObjects renderPlane"},
    {"materials", "", "material"},
    {"material", "name technique pass textureUnit", ""},
    {"hiddenObjects", "", "hiddenObject:objectName"},
    {"exclusiveObjects", "", "exclusiveObject:objectName"},
    {"objectName", "name", ""},
    {"renderPlane", "x y z d w", ""},

    {"resourceLocations", "", "resourceLocation"},
    {"resourceLocation", "name type recursive", ""},

    {"instancedGeometries", "", "instancedGeometry"},
    {"instancedGeometry", "name castShadows visible renderQueue renderingDistance batchCount",
     "origin:xyz dimensions:xyz entities"},
    {"staticGeometries", "", "staticGeometry"},
    {"staticGeometry", "name castShadows visible renderQueue renderingDistance", "origin:xyz dimensions:xyz entities"},
    {"entities", "", "entity:geometryEntity"},
    {"geometryEntity", "meshFile", "position:xyz rotation scale:xyz subentities"},

    {"nodes", "", "node modelInstance:node position:xyz rotation scale:xyz"},
    {"node", "name modelFile modelName id visibility",
     "userDataReference userData position:xyz rotation scale:xyz lookTarget trackTarget node modelInstance:node "
     "entity light camera particleSystem billboardSet plane animations"},
    {"lookTarget", "nodeName relativeTo", "position:xyz localDirection:xyz"},
    {"trackTarget", "nodeName", "offset:xyz localDirection:xyz"},

    {"entity",
     "name id queryFlags visibilityFlags visible meshFile materialFile material skeletonAnimationBlendMode "
     "castShadows receiveShadows renderQueue renderingDistance",
     "vertexBuffer:buffer indexBuffer:buffer userDataReference userData noteTracks customParameters subentities "
     "boneAttachments"},
    {"boneAttachments", "", "*:boneAttachment"},
    {"boneAttachment", "bone",
     "position:xyz rotation scale:xyz entity light camera particleSystem billboardSet plane"},
    {"light", "name id queryFlags visibilityFlags visible type castShadows power powerScale",
     "colourDiffuse:colour colourSpecular:colour lightRange lightAttenuation position:xyz normal:xyz "
     "userDataReference userData noteTracks"},
    {"lightRange", "inner outer falloff", ""},
    {"lightAttenuation", "range constant linear quadric quadratic", ""},
    {"camera", "name id queryFlags visibilityFlags visible fov aspectRatio projectionType orthoWidth orthoHeight",
     "clipping position:xyz rotation normal:xyz lookTarget trackTarget userDataReference userData noteTracks"},
    {"particleSystem", "name id queryFlags visibilityFlags visible renderQueue renderingDistance file template",
     "userDataReference userData noteTracks"},
    {"billboardSet",
     "name id queryFlags visibilityFlags visible renderQueue renderingDistance material width height type origin "
     "rotationType poolSize autoExtendPool cullIndividual sort accurateFacing",
     "billboard commonDirection:xyz commonUpVector:xyz customParameters userDataReference userData noteTracks"},
    {"billboard", "width height rotation", "position:xyz rotation colourDiffuse:colour texCoordRectangle"},
    {"texCoordRectangle", "left top right bottom", ""},
    {"plane",
     "name id queryFlags visibilityFlags visible renderQueue renderingDistance distance width height xSegments "
     "ySegments numTexCoordSets uTile vTile material normals movablePlane castShadows receiveShadows",
     "normal:xyz upVector:xyz vertexBuffer:buffer indexBuffer:buffer customParameters userDataReference userData "
     "noteTracks"},

    {"queryFlags", "", "queryFlag:flagAlias"},
    {"visibilityFlags", "", "visibilityFlag:flagAlias"},
    {"flagAlias", "name bit", ""},
    {"externalUserData", "", "userData:externalUserDataEntry"},
    {"externalUserDataEntry", "type name id userDataReference", ""},
    {"externals", "", "item"},
    {"item", "name type",
     "file position:xyz rotation scale:xyz boundingVolume userDataReference userData noteTracks"},
    {"file", "name", ""},
    {"boundingVolume", "type radius height faceCount", "size:xyz faces"},
    {"faces", "", "*:face"},
    {"face", "", "*:xyz"},
    {"terrain", "renderQueue dataFile", "userDataReference userData"},
};

// Cuts at white space, so runs of blanks make no empty words and an empty text gives an empty
// list.
std::vector<std::string> Split(const char* text)
{
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// The kinds made from the words once, with each child's kind found by name.
class Vocabulary {
public:
    // Works in two passes, because kinds point at each other in both directions and in circles:
    // the entries must exist before a child can be linked to one.
    Vocabulary()
    {
        // Indexing the map creates an empty Kind for each row. From here on no entry is added, so
        // the lookup below fails for a name that has no row.
        for (const KindWords& words : Words)
            kinds[words.name];
        for (const KindWords& words : Words) {
            Kind& kind = kinds[words.name];
            kind.attributes = Split(words.attributes);
            // The star counts only when it stands alone. Beside other words it would be an
            // ordinary attribute name and the kind would stay closed.
            kind.open = kind.attributes.size() == 1 && kind.attributes.front() == "*";
            for (const std::string& child : Split(words.children)) {
                // For "translation:xyz" the colon is at 11, which gives the name "translation" and
                // the kind "xyz". For "rotation" find returns npos, substr takes the whole word,
                // and the name serves as the kind too.
                const std::size_t colon = child.find(':');
                std::string name = child.substr(0, colon);
                const std::string kindName = colon == std::string::npos ? name : child.substr(colon + 1);
                const auto found = kinds.find(kindName);
                // A misspelt kind in the table stops the first call of Scene() with an exception,
                // so ChildKind can keep null for the one meaning "not read".
                if (found == kinds.end())
                    OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR, "The scene words name no kind " + kindName,
                                "SceneVocabulary");
                // The star becomes the empty name that ChildKind takes as a match for any child.
                // The name may be moved from here, as kindName is a string of its own. The stored
                // address stays good because a map does not move its entries when others are
                // added.
                kind.children.emplace_back(name == "*" ? std::string() : std::move(name), &found->second);
            }
        }
    }

    // Throws std::out_of_range for a name without a row, as at() adds nothing.
    const Kind& Get(const std::string& name) const { return kinds.at(name); }

private:
    // Owns the kinds that the children lists point into. A copy of this object would hold pointers
    // into the map of the first one, so it is to be used in place.
    std::map<std::string, Kind> kinds;
};

}  // namespace

// Compares whole names in a linear search. For an open kind the list holds just the star, so this
// says false for a user's own attributes; a caller has to look at open first.
bool Kind::ReadsAttribute(const std::string& name) const
{
    return std::find(attributes.begin(), attributes.end(), name) != attributes.end();
}

const Kind* Kind::ChildKind(const std::string& name) const
{
    // The first match wins, so a child of the empty name hides whatever follows it. In the table a
    // star child is the sole entry of its list, which keeps this from mattering.
    for (const auto& child : children) {
        if (child.first.empty() || child.first == name)
            return child.second;
    }
    // Reached for a kind without children too, as its loop does not run.
    return nullptr;
}

const Kind& Scene()
{
    // Made on the first call, once even when several threads call together. If the constructor
    // throws, the next call tries again. The reference handed out points into this object and
    // needs no release.
    static const Vocabulary vocabulary;
    return vocabulary.Get("scene");
}

}  // namespace Quorvel::SceneVocabulary
