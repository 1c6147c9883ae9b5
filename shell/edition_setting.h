// The edition the settings ask for, put in use at start.
#pragma once

// VESTREL_LANG, else the locale (LC_ALL, LC_MESSAGES, LANG); German unless they name English.
void UseEditionFromSettings();
