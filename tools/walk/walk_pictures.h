// The walk tool's pictures: the walk's last frame as a PNG picture and the walk as a looping
// animation, each written whole beside its target and put in place with the other or not at
// all. A build without libpng and giflib has the twin (walk_pictures_none.cpp), which offers
// none.
#pragma once

#include <memory>
#include <string>

#include "world/world.h"

class WalkPictures {
public:
    // Whether this build writes pictures.
    static bool offered();

    WalkPictures();
    ~WalkPictures();
    WalkPictures(const WalkPictures&) = delete;
    WalkPictures& operator=(const WalkPictures&) = delete;

    // The outputs asked for, each a file name or "" for none: every target checked and its
    // temporary file made before the walk is played. False, with what and why in error, when
    // one cannot be written.
    bool open(const std::string& png, const std::string& gif, std::string& error);

    // The start, frame 0, then each frame k (from 1) as it is played, with the player it is
    // drawn from.
    void frame(long k, const Player& at);

    // The walk has ended, its last frame drawn from last: the pictures finished and put in
    // place, together. False, with what and why in error, when they cannot be.
    bool finish(const Player& last, std::string& error);

private:
    struct Files;
    std::unique_ptr<Files> files_;
};
