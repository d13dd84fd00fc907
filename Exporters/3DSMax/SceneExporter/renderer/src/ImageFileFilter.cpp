#include "renderer/ImageFileFilter.h"

#include <OgreImageCodec.h>

#include <algorithm>
#include <iterator>

namespace Quorvel {

namespace {

// DDS is written by the plug-in's own writer, not offered for screenshots; the others are formats
// OGRE's image library reads but the plug-in does not offer.
const char* const kLeftOutFormats[] = {"dds", "cut", "g3",  "gif", "hdr", "ico", "iff", "jng",  "koa", "lbm",
                                       "mng", "pcd", "pcx", "psd", "ras", "sgi", "wap", "wbm", "wbmp", "xbm"};

bool IsLeftOut(const std::string& key)
{
    return std::find(std::begin(kLeftOutFormats), std::end(kLeftOutFormats), key) != std::end(kLeftOutFormats);
}

}  // namespace

std::vector<std::string> OfferedImageFormats()
{
    std::vector<std::string> formats;
    // The iterator is the only way to the codecs as registered: the codec look-up by extension
    // lower-cases the key first, and OGRE also registers codecs that are no image codecs ("mesh").
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Ogre::Codec::CodecIterator codecs = Ogre::Codec::getCodecIterator();
#pragma GCC diagnostic pop
    while (codecs.hasMoreElements()) {
        const std::string key = codecs.peekNextKey();
        Ogre::Codec* codec = codecs.getNext();
        if (dynamic_cast<Ogre::ImageCodec*>(codec) && !IsLeftOut(key))
            formats.push_back(key);
    }
    return formats;
}

wxString MakeImageFileFilter(const std::vector<std::string>& formats)
{
    wxString filter = "All Image Files|";
    std::vector<wxString> upperCase;
    for (const std::string& format : formats)
        upperCase.push_back(wxString::FromUTF8(format).Upper());
    for (size_t index = 0; index < upperCase.size(); ++index)
        filter += (index == 0 ? "" : ";") + wxString::Format("*.%s", upperCase[index]);
    for (const wxString& extension : upperCase)
        filter += "|" + wxString::Format("%s %s (*.%s)|*.%s", extension, "Files", extension, extension);
    return filter;
}

const wxString& BuildImageFileFilter()
{
    static wxString filter;
    if (filter.empty())
        filter = MakeImageFileFilter(OfferedImageFormats());
    return filter;
}

}  // namespace Quorvel
