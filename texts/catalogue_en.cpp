// The English catalogue: the program's words for English readers. Every key keeps its
// German letter; a caption marks that letter where its English word has one, else names it.
#include "texts/catalogue.h"

namespace {

// clang-format off
constexpr CatalogueEntry kEnglish[] = {
    {TextKey::kRankKing, "King"},
    {TextKey::kRankQueen, "Queen"},
    {TextKey::kRankKnight, "Knight"},
    {TextKey::kRankPage, "Page"},
    {TextKey::kRankTen, "Ten"},
    {TextKey::kRankNine, "Nine"},
    {TextKey::kRankEight, "Eight"},
    {TextKey::kRankSeven, "Seven"},
    {TextKey::kRankSix, "Six"},
    {TextKey::kRankFive, "Five"},
    {TextKey::kRankFour, "Four"},
    {TextKey::kRankThree, "Three"},
    {TextKey::kRankTwo, "Two"},
    {TextKey::kRankAce, "Ace"},
    {TextKey::kMajor0, "The Fool"},
    {TextKey::kMajor1, "The Magician"},
    {TextKey::kMajor2, "The High Priestess"},
    {TextKey::kMajor3, "The Empress"},
    {TextKey::kMajor4, "The Emperor"},
    {TextKey::kMajor5, "The Hierophant"},
    {TextKey::kMajor6, "The Lovers"},
    {TextKey::kMajor7, "The Chariot"},
    {TextKey::kMajor8, "Justice"},
    {TextKey::kMajor9, "The Hermit"},
    {TextKey::kMajor10, "Wheel of Fortune"},
    {TextKey::kMajor11, "Strength"},
    {TextKey::kMajor12, "The Hanged Man"},
    {TextKey::kMajor13, "Death"},
    {TextKey::kMajor14, "Temperance"},
    {TextKey::kMajor15, "The Devil"},
    {TextKey::kMajor16, "The Tower"},
    {TextKey::kMajor17, "The Star"},
    {TextKey::kMajor18, "The Moon"},
    {TextKey::kMajor19, "The Sun"},
    {TextKey::kMajor20, "Judgement"},
    {TextKey::kMajor21, "The World"},
    {TextKey::kSuitWands, "Wands"},
    {TextKey::kSuitCups, "Cups"},
    {TextKey::kSuitSwords, "Swords"},
    {TextKey::kSuitPentacles, "Pentacles"},
    {TextKey::kFullNameJoin, " of "},
    {TextKey::kShortNameJoin, " of "},
    {TextKey::kFormTitleLine, "                                    VESTREL                                    "},
    {TextKey::kFormSampleLine, " 19.11.1996  \"The question of the spread stands here.                         \""},
    {TextKey::kFormTarotLine, " │                  ├─── T A R O T ────┤                  │         │          "},
    {TextKey::kQuestionPrompt, "What is your question?"},
    {TextKey::kBoardPrintLabel, "Print"},
    {TextKey::kBoardPrintHotkey, "P    "},
    {TextKey::kBoardDetailsLabel, "Details"},
    {TextKey::kBoardDetailsHotkey, "D      "},
    {TextKey::kWarningHeading, "WARNING !!!"},
    {TextKey::kWarningLine1, "This spread holds fewer than 3 Major Arcana."},
    {TextKey::kWarningLine2, "Think your problem over once more"},
    {TextKey::kWarningLine3, "and then put the question another way."},
    {TextKey::kWarningLine4, "When you have done so, let the cards be laid again."},
    {TextKey::kWarningPressKey, "Press any key."},
    {TextKey::kJournalNotSavedOnBoard, "not saved: {1}"},
    {TextKey::kJournalNotReadOnBoard, "not read: {1}"},
    {TextKey::kJournalChangedElsewhere, "another running copy of VESTREL has changed or deleted this reading meanwhile; the journal now shows it as it is"},
    {TextKey::kGridBoardCaption, "Spre~a~d"},
    {TextKey::kGridExitCaption, "e~X~it"},
    {TextKey::kBrowserTitle, "The Cards and Their Meanings"},
    {TextKey::kBrowserPositionsCaption, "~P~ositions"},
    {TextKey::kBrowserPrintCaption, "Print (~D~)"},
    {TextKey::kPositionHeading, "Meaning of the card in position "},
    {TextKey::kPositionsPageHeading, "What the Positions Stand For"},
    {TextKey::kPositionsPageLine1, "shows the present situation and the heart of the problem"},
    {TextKey::kPositionsPageLine2, "and gives hints about its cause."},
    {TextKey::kPositionsPageLine3, "points to the greatest obstacle to solving the problem."},
    {TextKey::kPositionsPageLine4, "shows the foundation of the situation"},
    {TextKey::kPositionsPageLine5, "and points to what will help towards a solution."},
    {TextKey::kPositionsPageLine6, "stands for influences from the past."},
    {TextKey::kPositionsPageLine7, "shows goals and possible developments,"},
    {TextKey::kPositionsPageLine8, "but also points out what is better avoided."},
    {TextKey::kPositionsPageLine9, "stands for what may be expected in the future."},
    {TextKey::kPositionsPageLine10, "concerns the questioner and tells them what to seek."},
    {TextKey::kPositionsPageLine11, "means influences from the surroundings and help from others."},
    {TextKey::kPositionsPageLine12, "concerns the questioner's fears and tells them what to avoid."},
    {TextKey::kPositionsPageLine13, "shows where the situation is heading and what the outcome may be."},
    {TextKey::kEntryTitle, "Entering a Spread Laid by Hand"},
    {TextKey::kOwnSpread, "own spread"},
    {TextKey::kEntryInitCaption, "~I~nit"},
    {TextKey::kAttentionHeading, "ATTENTION !!!"},
    {TextKey::kAnswerNo, "No"},
    {TextKey::kAnswerYes, "Yes"},
    {TextKey::kAnswerNoHelp, "Press [N] or [Return] for \"No\""},
    {TextKey::kAnswerYesHelp, "                              [J] for \"Yes\""},
    {TextKey::kQuitQuestion, "Do you really want to quit the program?"},
    {TextKey::kDeleteReadingQuestion, "Do you really want to delete this reading?"},
    {TextKey::kJournalTitle, "Journal"},
    {TextKey::kJournalHeader, "Date       Time  Question                Card 1             Card 10"},
    {TextKey::kJournalEmpty, "The journal is empty."},
    {TextKey::kJournalOff, "The journal is switched off (VESTREL_JOURNAL=off)."},
    {TextKey::kJournalNoteLabel, "Note:"},
    {TextKey::kJournalNoJournalKept, "No journal is kept: "},
    {TextKey::kJournalQuestionLabel, "Asked: "},
    // Bytes 24 and 25 are the arrows up and down of code page 437.
    {TextKey::kJournalHelp1, "\x18 \x19 PgUp PgDn Home End: choose    Enter: open on the board"},
    {TextKey::kJournalHelp2, "N: note    Del: delete    Esc: back to the board"},
    {TextKey::kActionContinue, "Continue"},
    {TextKey::kActionNewQuestion, "New question"},
    {TextKey::kActionOwnSpread, "Enter own spread"},
    {TextKey::kActionCards, "Cards"},
    {TextKey::kActionPrint, "Print"},
    {TextKey::kActionJournal, "Journal"},
    {TextKey::kActionJournalNotSaved, "Journal: not saved!"},
    {TextKey::kActionQuit, "Quit"},
    {TextKey::kActionShowCard, "Show card"},
    {TextKey::kActionPositions, "Positions"},
    {TextKey::kActionBoard, "Spread"},
    {TextKey::kActionBack, "Back"},
    {TextKey::kActionPlaceCard, "Place card"},
    {TextKey::kActionInit, "Init"},
    {TextKey::kActionNo, "No"},
    {TextKey::kActionYes, "Yes"},
    {TextKey::kActionDone, "Done"},
    {TextKey::kActionCancel, "Cancel"},
    {TextKey::kActionToTheBoard, "Lay on the board"},
    {TextKey::kActionNote, "Note"},
    {TextKey::kActionDelete, "Delete"},
    {TextKey::kActionPageUp, "Page up"},
    {TextKey::kActionPageDown, "Page down"},
    {TextKey::kMessageJournalNotSaved, "VESTREL: journal not saved: {1}"},
    {TextKey::kMessageJournalNotRead, "VESTREL: journal not read: {1}"},
    {TextKey::kMessageJournalLinesSetAside, "VESTREL: {1} line(s) of the journal unreadable, set aside in {2}"},
    {TextKey::kMessageJournalLinesNotSetAside, "VESTREL: {1} line(s) of the journal unreadable, not set aside: {2}"},
    {TextKey::kMessageNoJournalKept, "VESTREL: no journal is kept: {1}"},
    {TextKey::kMessageJournalOff, "the journal is switched off"},
    {TextKey::kMessageImportUsage, "VESTREL: usage: vestrel {1} FILE"},
    {TextKey::kMessageImportJournalOff, "VESTREL: the journal is switched off (VESTREL_JOURNAL=off)"},
    {TextKey::kMessageImportFailed, "VESTREL: {1} not imported: {2}"},
    {TextKey::kMessageImportDone, "VESTREL: {1} reading(s) imported, {2} already there, {3} line(s) unreadable ({4})"},
    {TextKey::kMessageImportNotImported, "VESTREL: journal not imported: {1}"},
    {TextKey::kMessageImportNoJournalKept, "VESTREL: {1} not imported: no journal is kept: {2}"},
    {TextKey::kImportFileMissing, "the file is missing ({1})"},
    {TextKey::kImportNotAJournal, "the file is no journal: none of its lines is a reading ({1})"},
    {TextKey::kFarewellName, "    Quorbis"},
    {TextKey::kFarewellMotto, "(God does not play dice!)"},
    {TextKey::kUsage,
        "Usage: vestrel [-k | -K]\n"
        "       vestrel --version | --help\n"
        "       vestrel --tagebuch-einlesen FILE\n"
        "\n"
        "VESTREL lays the ten cards of the Celtic Cross from the 78 cards of the tarot\n"
        "for a question and explains every card, in general and in its position.\n"
        "\n"
        "  -k, -K     lays the cards with no pause after each card (first argument only)\n"
        "  --version  prints the version\n"
        "  --help     shows this help\n"
        "  --tagebuch-einlesen FILE\n"
        "             reads the readings of a journal file into the journal\n"
        "\n"
        "Settings (environment variables):\n"
        "  VESTREL_PRINTER     where printouts go: auto (default), cups, cups:QUEUE,\n"
        "                      pdf:FOLDER, text:FOLDER, raw:PATH or none\n"
        "  VESTREL_VIDEO       sdl (default, a window) or headless (no window, a virtual\n"
        "                      clock, for tests)\n"
        "  VESTREL_KEYS        headless: the keys to be typed, or @FILE for the keys in a\n"
        "                      file\n"
        "  VESTREL_SNAPSHOTS   headless: a folder for a picture at every wait for a key\n"
        "  VESTREL_CLOCK       headless: the virtual clock's start time,\n"
        "                      YYYY-MM-DDTHH:MM:SS.hh\n"
        "  VESTREL_TIMING_LOG  sdl: a file that records every key and every picture with\n"
        "                      its time\n"
        "  VESTREL_JOURNAL     off switches the journal off; a file name chooses its file\n"
        "                      (default: $XDG_DATA_HOME/vestrel/tagebuch.jsonl)\n"
        "  VESTREL_LANG        de or en: the German or the English edition; without it\n"
        "                      English when the locale (LC_ALL, LC_MESSAGES, LANG) names\n"
        "                      English, else German\n"
        "\n"
        "More in the manual page vestrel(6): man 6 vestrel\n"},
};
// clang-format on

}  // namespace

// Leaving a key out here is no error: Indexed then puts the German text in its place, so a
// forgotten translation shows up as a German word among English ones. An entry with an empty text
// is different, since it counts as given and shows nothing. The order of entries is free, because
// lookups go by key and not by position in this array. As with the German catalogue, the span
// takes its length from the array and views storage that lasts for the whole program.
std::span<const CatalogueEntry> EnglishCatalogue() { return kEnglish; }
