#pragma once

#include <cstddef>

#include <OgrePixelFormat.h>

// The words in which the .scene file stores enumerated values. Header-only, without exporter
// dependencies, so that a reader of the same files can share exactly these tables.
namespace Quorvel {
namespace SceneWords {

struct Word {
    int value;
    const char* word;
};

// The word of a value, or null when the table has none.
template <size_t Count>
const char* WordOf(const Word (&table)[Count], int value)
{
    for (const Word& entry : table)
        if (entry.value == value)
            return entry.word;
    return nullptr;
}

// OGRE render queue group ids.
constexpr Word RENDER_QUEUES[] = {
    {0, "background"}, {5, "skiesEarly"},      {10, "queue1"},        {20, "queue2"},
    {25, "worldGeometry1"}, {30, "queue3"},    {40, "queue4"},        {50, "main"},
    {60, "queue6"},    {70, "queue7"},         {75, "worldGeometry2"}, {80, "queue8"},
    {90, "queue9"},    {95, "skiesLate"},      {100, "overlay"},      {105, "max"}};
constexpr int MAIN_RENDER_QUEUE = 50;

// OGRE hardware buffer usages.
constexpr Word BUFFER_USAGES[] = {
    {1, "static"}, {2, "dynamic"}, {4, "writeOnly"}, {5, "staticWriteOnly"}, {6, "dynamicWriteOnly"}};
constexpr int STATIC_BUFFER_USAGE = 1;

constexpr Word SKELETON_ANIMATION_BLEND_MODES[] = {{0, "average"}, {1, "cumulative"}};

constexpr Word BILLBOARD_TYPES[] = {{0, "point"},
                                    {1, "orientedCommon"},
                                    {2, "orientedSelf"},
                                    {3, "perpendicularCommon"},
                                    {4, "perpendicularSelf"}};

constexpr Word BILLBOARD_ORIGINS[] = {{0, "topLeft"},    {1, "topCenter"},    {2, "topRight"},
                                      {3, "centerLeft"}, {4, "center"},       {5, "centerRight"},
                                      {6, "bottomLeft"}, {7, "bottomCenter"}, {8, "bottomRight"}};

constexpr Word BILLBOARD_ROTATION_TYPES[] = {{0, "vertex"}, {1, "texCoord"}};

constexpr Word TEXTURE_TYPES[] = {{1, "1d"}, {2, "2d"}, {3, "3d"}, {4, "cubic"}};

constexpr Word LIGHT_TYPES[] = {{0, "point"}, {1, "directional"}, {2, "spot"}};

constexpr Word NODE_VISIBILITIES[] = {{1, "visible"}, {2, "hidden"}, {3, "treeVisible"}, {4, "treeHidden"}};

constexpr Word FOG_MODES[] = {{1, "exp"}, {2, "exp2"}, {3, "linear"}};

// A pixel format as files store it: the number of the older OGRE numbering (which still had A4L4,
// so later numbers differ from the running OGRE's enum), its word, and the running OGRE's format of
// that name. Stored numbers never come from Ogre::PixelFormat.
struct PixelFormatWord {
    int storedValue;
    const char* word;
    Ogre::PixelFormat format;
};

constexpr PixelFormatWord PIXEL_FORMATS[] = {
    {1, "L8", Ogre::PF_L8},
    {2, "L16", Ogre::PF_L16},
    {3, "A8", Ogre::PF_A8},
    // OGRE dropped 4-bit luminance with alpha; its 8-bit form holds the same channels.
    {4, "A4L4", Ogre::PF_BYTE_LA},
    {5, "BYTE_LA", Ogre::PF_BYTE_LA},
    {6, "R5G6B5", Ogre::PF_R5G6B5},
    {7, "B5G6R5", Ogre::PF_B5G6R5},
    {8, "A4R4G4B4", Ogre::PF_A4R4G4B4},
    {9, "A1R5G5B5", Ogre::PF_A1R5G5B5},
    {10, "R8G8B8", Ogre::PF_R8G8B8},
    {11, "B8G8R8", Ogre::PF_B8G8R8},
    {12, "A8R8G8B8", Ogre::PF_A8R8G8B8},
    {13, "A8B8G8R8", Ogre::PF_A8B8G8R8},
    {14, "B8G8R8A8", Ogre::PF_B8G8R8A8},
    {15, "A2R10G10B10", Ogre::PF_A2R10G10B10},
    {16, "A2B10G10R10", Ogre::PF_A2B10G10R10},
    {22, "FLOAT16_RGB", Ogre::PF_FLOAT16_RGB},
    {23, "FLOAT16_RGBA", Ogre::PF_FLOAT16_RGBA},
    {24, "FLOAT32_RGB", Ogre::PF_FLOAT32_RGB},
    {25, "FLOAT32_RGBA", Ogre::PF_FLOAT32_RGBA},
    {26, "X8R8G8B8", Ogre::PF_X8R8G8B8},
    {27, "X8B8G8R8", Ogre::PF_X8B8G8R8},
    {28, "R8G8B8A8", Ogre::PF_R8G8B8A8},
    {29, "DEPTH", Ogre::PF_DEPTH},
    {30, "SHORT_RGBA", Ogre::PF_SHORT_RGBA},
    {31, "R3G3B2", Ogre::PF_R3G3B2},
    {32, "FLOAT16_R", Ogre::PF_FLOAT16_R},
    {33, "FLOAT32_R", Ogre::PF_FLOAT32_R},
    {34, "SHORT_GR", Ogre::PF_SHORT_GR},
    {35, "FLOAT16_GR", Ogre::PF_FLOAT16_GR},
    {36, "FLOAT32_GR", Ogre::PF_FLOAT32_GR},
    {37, "SHORT_RGB", Ogre::PF_SHORT_RGB}};

// The table row of a stored pixel format number, or null (0 and the compressed formats have none).
inline const PixelFormatWord* FindStoredPixelFormat(int storedValue)
{
    for (const PixelFormatWord& entry : PIXEL_FORMATS)
        if (entry.storedValue == storedValue)
            return &entry;
    return nullptr;
}

// The resource location name of the scene's own folder. Older exporters wrote "/" for it, which the
// loader reads as the scene's folder too (any other form of the root stays refused).
constexpr const char* SCENE_FOLDER_LOCATION = "./";
constexpr const char* OLD_SCENE_FOLDER_LOCATION = "/";

}  // namespace SceneWords
}  // namespace Quorvel
