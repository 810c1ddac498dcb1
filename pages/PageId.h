#pragma once

// Page ids carried by TitleBar::currentPageChanged(int) and on to the main panel. The
// home page stays in place; Input, Delay and MIC lie over its upper part; RTA belongs
// to the analyser button, which is never shown.
enum PageId : int {
    PageHome = 2,
    PageInput = 3,
    PageRta = 4,
    PageDelay = 5,
    PageMic = 6,
};
