#include "PictureList.h"

namespace {

std::vector<PictureSpec>& registry()
{
    static std::vector<PictureSpec> pictures;
    return pictures;
}

} // namespace

PictureList::PictureList(std::initializer_list<PictureSpec> pictures)
{
    registry().insert(registry().end(), pictures.begin(), pictures.end());
}

const std::vector<PictureSpec>& PictureList::all() { return registry(); }
