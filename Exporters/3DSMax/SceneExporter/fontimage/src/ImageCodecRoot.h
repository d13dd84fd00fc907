#pragma once

#include <memory>

namespace Ogre {
class LogManager;
class Root;
}  // namespace Ogre

namespace Quorvel {

// Saving an Ogre::Image needs a root with image codecs. The process's own root (the renderer's) is
// used while it exists, and no pointer to it is kept; otherwise this makes a headless root with the
// STBI and FreeImage codecs for its own lifetime.
class ImageCodecRoot {
public:
    ImageCodecRoot();
    ~ImageCodecRoot();
    ImageCodecRoot(const ImageCodecRoot&) = delete;
    ImageCodecRoot& operator=(const ImageCodecRoot&) = delete;

private:
    std::unique_ptr<Ogre::LogManager> logManager_;
    std::unique_ptr<Ogre::Root> root_;
};

}  // namespace Quorvel
