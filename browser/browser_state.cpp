/*
 * Holds the browser's shared state, starting with no position chosen.
 */
#include "browser/browser_state.h"

GridCursor BrowserCursor;
CardIndex BrowserSelected = 0;
PositionIndex BrowserPosition = -1;
std::vector<uint8_t> BrowserTitleDecoration;
std::vector<uint8_t> BrowserSubtitleDecoration;
