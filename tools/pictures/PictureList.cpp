/*
 * Gathers the pictures of every PictureList into one vector, created on first use because
 * initialisation order across source files isn't fixed.
 */
#include "PictureList.h"

namespace {

std::vector<PictureEntry>& registry()
{
    static std::vector<PictureEntry> pictures;
    return pictures;
}

} // namespace

PictureList::PictureList(std::initializer_list<PictureEntry> pictures)
{
    registry().insert(registry().end(), pictures.begin(), pictures.end());
}

const std::vector<PictureEntry>& PictureList::all() { return registry(); }
