/*
 * Hands four settings to ChooseEdition and its answer to UseEdition; main calls this before it
 * prints anything.
 */
#include "shell/edition_setting.h"

#include "platform/settings.h"
#include "texts/edition.h"

void UseEditionFromSettings() {
  UseEdition(ChooseEdition(platform::Setting("VESTREL_LANG"), platform::Setting("LC_ALL"),
                           platform::Setting("LC_MESSAGES"), platform::Setting("LANG")));
}
