// After the journal file changed: in the browser its folder lives in memory and is written
// back to the browser's storage (IndexedDB) now; on the desktop the file is on the disk
// already and nothing happens.
#pragma once

namespace platform {

void JournalFileChanged();

}  // namespace platform
