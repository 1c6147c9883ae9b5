// The layout of vestrel.obj: a dictionary stream at the start, then regions of fixed-size
// records, each record N of size S at byte N * S. The reader and the builder share these.
#pragma once

#include <cstdint>

#include "platform/graph/graph.h"

inline constexpr const char* kDataFileName = "vestrel.obj";
// The English edition's meanings, beside vestrel.obj: its own dictionary and word tables.
inline constexpr const char* kEnglishMeaningsFileName = "vestrel-en.obj";

constexpr uint32_t kDictionaryLimitBytes = 30720;  // where the palette region begins
constexpr uint32_t kDataFileSize = 4547004;

constexpr int kGridPaletteRecord = 40;
constexpr int kBoardPaletteRecord = 41;
constexpr int kFirstCardPaletteRecord = 42;  // + card
constexpr int kTitlePaletteRecord = 120;
constexpr int kClosingPaletteRecord = 121;
constexpr int kFirstThumbnailRecord = 12;  // + card
constexpr int kTitleDecorationRecord = 21;
constexpr int kSubtitleDecorationRecord = 22;
constexpr int kFirstPictureRecord = 23;  // + card
constexpr int kBoardStripRecord = 59;
constexpr int kTitleStripRecord = 64;
constexpr int kClosingStripRecord = 69;
constexpr int kStripsPerScreen = 5;

constexpr int kThumbnailWidth = 88;
constexpr int kThumbnailHeight = 93;
constexpr int kPictureSide = 185;
// The title, closing and board screens are stored as five strips of the whole width.
constexpr int kStripWidth = kScreenWidth;
constexpr int kStripHeight = kScreenHeight / kStripsPerScreen;

constexpr uint32_t kPaletteRecordSize = 768;
constexpr auto kThumbnailRecordSize = static_cast<uint32_t>(ImageBlockBytes(kThumbnailWidth, kThumbnailHeight));
// The decorations of the browser are stored in records of this size too.
constexpr auto kPictureRecordSize = static_cast<uint32_t>(ImageBlockBytes(kPictureSide, kPictureSide));
constexpr auto kStripRecordSize = static_cast<uint32_t>(ImageBlockBytes(kStripWidth, kStripHeight));

// Record ranges of the regions, first and last included.
struct Region {
  uint32_t record_size;
  int first;
  int last;
  constexpr uint32_t Begin() const { return record_size * static_cast<uint32_t>(first); }
  constexpr uint32_t End() const { return record_size * static_cast<uint32_t>(last + 1); }
};
constexpr Region kPaletteRegion{kPaletteRecordSize, 40, 121};
constexpr Region kThumbnailRegion{kThumbnailRecordSize, 12, 89};
constexpr Region kPictureRegion{kPictureRecordSize, 21, 100};
constexpr Region kStripRegion{kStripRecordSize, 59, 73};

static_assert(kPaletteRegion.Begin() == kDictionaryLimitBytes);
static_assert(kPaletteRegion.End() == 93696);
static_assert(kThumbnailRegion.Begin() == 98280 && kThumbnailRegion.End() == 737100);
static_assert(kPictureRegion.Begin() == 746046 && kPictureRegion.End() == 3588126);
static_assert(kStripRegion.Begin() == 3625314 && kStripRegion.End() == kDataFileSize);
