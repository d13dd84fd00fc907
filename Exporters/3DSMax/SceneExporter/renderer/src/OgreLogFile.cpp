#include "renderer/OgreLogFile.h"

#include <OgreLogManager.h>

#include <chrono>
#include <cstdio>

namespace Quorvel {

namespace {

// Well within the second a crash may cost, and few enough writes to cost nothing.
constexpr std::chrono::milliseconds FlushPeriod(250);
// A burst of lines is written in pieces of about this size.
constexpr std::size_t PendingLimit = 64 * 1024;
// "HH:MM:SS: ": each field takes two digits.
constexpr std::size_t StampLength = 10;

}  // namespace

OgreLogFile::OgreLogFile(Ogre::LogManager& logs, const std::string& fileName)
    : logs_(logs), log_(logs.createLog(fileName, true, false, true)), file_(fileName, std::ios::out | std::ios::trunc)
{
    log_->addListener(this);
    flusher_ = std::thread([this] { FlushPeriodically(); });
}

OgreLogFile::~OgreLogFile()
{
    log_->removeListener(this);
    logs_.destroyLog(log_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    flusher_.join();
    WritePending();
}

void OgreLogFile::Flush()
{
    std::lock_guard<std::mutex> lock(mutex_);
    WritePending();
}

void OgreLogFile::messageLogged(const Ogre::String& message, Ogre::LogMessageLevel level, bool, const Ogre::String&,
                                bool&)
{
    const std::time_t now = std::time(nullptr);
    std::lock_guard<std::mutex> lock(mutex_);
    if (now != stampSecond_) {
        std::tm local {};
        localtime_r(&now, &local);
        std::snprintf(stamp_, sizeof stamp_, "%02d:%02d:%02d: ", local.tm_hour, local.tm_min, local.tm_sec);
        stampSecond_ = now;
    }
    const bool wasEmpty = pending_.empty();
    pending_.append(stamp_, StampLength).append(message).push_back('\n');
    if (level >= Ogre::LML_CRITICAL || pending_.size() >= PendingLimit)
        WritePending();
    else if (wasEmpty)
        wake_.notify_one();
}

void OgreLogFile::FlushPeriodically()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        // Lines that follow within the period join the same write.
        wake_.wait_for(lock, FlushPeriod, [this] { return stopping_; });
        WritePending();
    }
}

void OgreLogFile::WritePending()
{
    if (pending_.empty())
        return;
    file_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
    file_.flush();
    pending_.clear();
}

}  // namespace Quorvel
