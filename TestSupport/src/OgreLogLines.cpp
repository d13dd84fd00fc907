/*
 * Collects OGRE's log messages by registering itself as a listener on one log and storing each
 * message with its level and debug mask. Messages arrive on whichever thread logs, so the stored
 * lines are touched only under mutex_. GetTexts and GetProblems filter a copy taken by GetLines,
 * while CountContaining, and Contains through it, searches the stored lines in place.
 */
#include "TestSupport/OgreLogLines.h"

#include <OgreLogManager.h>

#include <algorithm>
#include <cctype>

namespace QuorvelTest {

namespace {

Ogre::Log* DefaultLog(std::unique_ptr<Ogre::LogManager>& ownManager)
{
    if (Ogre::LogManager::getSingletonPtr() == nullptr) {
        ownManager = std::make_unique<Ogre::LogManager>();
        // The new log becomes the default one and writes no file, so its name is only a label.
        ownManager->createLog("captured.log", true, false, true);
    }
    return Ogre::LogManager::getSingleton().getDefaultLog();
}

std::string LowerCase(std::string text)
{
    // Taking unsigned char matters: std::tolower is undefined for the negative values a plain char
    // can hold for non-ASCII text.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

// DefaultLog may fill ownManager_ while log_ is being initialised, so ownManager_ has to be
// declared before log_.
OgreLogLines::OgreLogLines() : log_(DefaultLog(ownManager_)) { log_->addListener(this); }

OgreLogLines::OgreLogLines(Ogre::Log* log) : log_(log) { log_->addListener(this); }

OgreLogLines::~OgreLogLines()
{
    // A log manager that went first took its logs, and with them the listener list.
    if (Ogre::LogManager::getSingletonPtr() != nullptr)
        log_->removeListener(this);
}

void OgreLogLines::messageLogged(const Ogre::String& message, Ogre::LogMessageLevel level, bool maskDebug,
                                 const Ogre::String&, bool&)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back({message, level, maskDebug});
}

std::vector<OgreLogLines::Line> OgreLogLines::GetLines() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

std::vector<std::string> OgreLogLines::GetTexts() const
{
    std::vector<std::string> texts;
    for (const Line& line : GetLines())
        texts.push_back(line.text);
    return texts;
}

std::vector<std::string> OgreLogLines::GetProblems() const
{
    std::vector<std::string> problems;
    // GetLines locks mutex_ itself, so this method must not hold it: std::mutex cannot be locked
    // twice by one thread.
    for (const Line& line : GetLines())
        if (line.level == Ogre::LML_CRITICAL || LowerCase(line.text).find("error") != std::string::npos)
            problems.push_back(line.text);
    return problems;
}

bool OgreLogLines::Contains(const std::string& text) const { return CountContaining(text) > 0; }

int OgreLogLines::CountContaining(const std::string& text) const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&text](const Line& line) {
        return line.text.find(text) != std::string::npos;
    }));
}

void OgreLogLines::Clear()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

}  // namespace QuorvelTest
