/*
 * Makes a headless Ogre root with image codecs unless the process already has a root. The log
 * manager is made before the root, which logs while it starts, and goes after it.
 */
#include "ImageCodecRoot.h"

#include "OgreCodecs/FreeImageFormats.h"

#include <OgreLogManager.h>
#include <OgreRoot.h>

namespace Quorvel {

ImageCodecRoot::ImageCodecRoot()
{
    if (Ogre::Root::getSingletonPtr())
        return;
    if (!Ogre::LogManager::getSingletonPtr()) {
        logManager_ = std::make_unique<Ogre::LogManager>();
        logManager_->createLog("QuorvelFontImage.log", true, false, true);
    }
    root_ = std::make_unique<Ogre::Root>("", "", "");
    LoadImageCodecs(*root_);
}

ImageCodecRoot::~ImageCodecRoot()
{
    root_.reset();
    logManager_.reset();
}

}  // namespace Quorvel
