// The walk tool's pictures in a build without libpng and giflib: none are offered, and none
// can be asked for (the tool does not take --png or --gif).
#include "walk_pictures.h"

struct WalkPictures::Files {};

bool WalkPictures::offered()
{
    return false;
}

WalkPictures::WalkPictures() = default;
WalkPictures::~WalkPictures() = default;

bool WalkPictures::open(const std::string& png, const std::string& gif, std::string& error)
{
    if (png.empty() && gif.empty()) return true;
    error = "this build has no pictures (it was built without libpng and giflib)";
    return false;
}

void WalkPictures::frame(long, const Player&) {}

bool WalkPictures::finish(const Player&, std::string&)
{
    return true;
}
