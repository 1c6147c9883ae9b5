#include "browser/browser_state.h"

#include "platform/graph/graph.h"

GridCursor BrowserCursor;
CardIndex BrowserSelected = 0;
PositionIndex BrowserPosition = -1;
std::vector<uint8_t> BrowserTitleDecoration;
std::vector<uint8_t> BrowserSubtitleDecoration;

unsigned ImageRecordSize() { return ImageSize(5, 61, 189, 245); }
