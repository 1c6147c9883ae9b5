#include "platform/journal/journal_sync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

void JournalFileChanged() {
#ifdef __EMSCRIPTEN__
  // The page's part (journal-pre.js) queues the write-back; nothing waits for it here.
  EM_ASM({
    if (Module.journalChanged) Module.journalChanged();
  });
#endif
}

}  // namespace platform
