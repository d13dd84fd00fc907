/*
 * Checks the filter string that a file dialog gets for image files. OfferedImageFormats picks keys
 * from OGRE's codec registry, MakeImageFileFilter turns them into text, and BuildImageFileFilter
 * keeps the result of its first call. Since the registry is global, the first two tests swap its
 * content for the length of a scope, while the last one uses the codecs of a really initialised
 * renderer.
 */
#include "renderer/ImageFileFilter.h"

#include <gtest/gtest.h>

#include <OgreImage.h>
#include <OgreImageCodec.h>

#include <memory>
#include <string>
#include <vector>

#include "renderer/QuorvelRenderer.h"

namespace {

using namespace Quorvel;

// A codec of the given key that reads and writes nothing.
template <class Base>
struct NamedCodec : Base {
    explicit NamedCodec(std::string key) : key(std::move(key)) {}
    // OGRE registers a codec under its type, so the key decides both where it is stored and which
    // format it stands for.
    Ogre::String getType() const override { return key; }
    Ogre::String magicNumberToFileExt(const char*, size_t) const override { return ""; }
    std::string key;
};

// Replaces OGRE's registered codecs with the test's own for its lifetime.
class OwnCodecs {
public:
    // The codecs are collected before any is unregistered, because removing entries while walking
    // the registry would invalidate the iterator.
    OwnCodecs(const std::vector<std::string>& imageKeys, const std::vector<std::string>& otherKeys)
    {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        for (auto codecs = Ogre::Codec::getCodecIterator(); codecs.hasMoreElements();)
            earlier.push_back(codecs.getNext());
#pragma GCC diagnostic pop
        for (Ogre::Codec* codec : earlier)
            Ogre::Codec::unregisterCodec(codec);
        // Only these derive from ImageCodec, so code that asks for that type can tell them from
        // the plain codecs registered below.
        for (const std::string& key : imageKeys)
            own.push_back(std::make_unique<NamedCodec<Ogre::ImageCodec>>(key));
        for (const std::string& key : otherKeys)
            own.push_back(std::make_unique<NamedCodec<Ogre::Codec>>(key));
        for (const auto& codec : own)
            Ogre::Codec::registerCodec(codec.get());
    }
    ~OwnCodecs()
    {
        // The own codecs must go first: an own key such as "png" may equal an earlier one, and
        // OGRE does not accept a key that is already registered.
        for (const auto& codec : own)
            Ogre::Codec::unregisterCodec(codec.get());
        for (Ogre::Codec* codec : earlier)
            Ogre::Codec::registerCodec(codec);
    }

private:
    // Not owned: these pointers are only kept to be registered again, while the codecs in own are
    // destroyed with this object.
    std::vector<Ogre::Codec*> earlier;
    std::vector<std::unique_ptr<Ogre::Codec>> own;
};

TEST(ImageFileFilter, OffersTheImageCodecsInKeyOrderWithoutTheLeftOutOnes)
{
    const struct {
        std::vector<std::string> imageKeys, otherKeys;
        std::string filter;
    } cases[] = {
        {{"png", "bmp", "jpg", "dds"}, {},
         "All Image Files|*.BMP;*.JPG;*.PNG|BMP Files (*.BMP)|*.BMP|JPG Files (*.JPG)|*.JPG|PNG Files (*.PNG)|*.PNG"},
        {{}, {}, "All Image Files|"},
        {{"dds", "gif", "psd", "wbmp"}, {}, "All Image Files|"},
        // OGRE registers mesh files as a codec too.
        {{"tga"}, {"mesh"}, "All Image Files|*.TGA|TGA Files (*.TGA)|*.TGA"},
        // The left-out keys are compared as registered, before upper-casing.
        {{"GIF", "Dds"}, {}, "All Image Files|*.DDS;*.GIF|DDS Files (*.DDS)|*.DDS|GIF Files (*.GIF)|*.GIF"},
    };
    for (const auto& c : cases) {
        // Lives for one case only, so each case starts from the restored registry.
        OwnCodecs codecs(c.imageKeys, c.otherKeys);
        EXPECT_EQ(c.filter, MakeImageFileFilter(OfferedImageFormats()).ToStdString());
    }
}

TEST(ImageFileFilter, IsBuiltOnceWhateverIsRegisteredLater)
{
    {
        // The first call of BuildImageFileFilter in the process must happen in this scope. If a
        // call made earlier had found any offered codec, both expectations of the short filter
        // would fail.
        OwnCodecs none({}, {});
        EXPECT_EQ("All Image Files|", BuildImageFileFilter());
    }
    OwnCodecs later({"png"}, {});
    EXPECT_EQ("All Image Files|", BuildImageFileFilter());
    EXPECT_EQ(&BuildImageFileFilter(), &BuildImageFileFilter());
}

// The peer: every format the running renderer offers is one OGRE writes and reads back.
TEST(ImageFileFilter, EveryOfferedFormatOfTheRunningRendererIsAnOgreImageCodec)
{
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    ASSERT_TRUE(renderer.Initialize(RendererFull));
    const std::vector<std::string> formats = OfferedImageFormats();
    // Without these required formats an empty list would pass the loop below unnoticed.
    for (const char* wanted : {"bmp", "jpg", "png", "tga"})
        EXPECT_NE(formats.end(), std::find(formats.begin(), formats.end(), wanted)) << wanted;
    for (const std::string& format : formats)
        EXPECT_NE(nullptr, dynamic_cast<Ogre::ImageCodec*>(Ogre::Codec::getCodec(format))) << format;
    renderer.Shutdown(RendererFull);
}

}  // namespace
