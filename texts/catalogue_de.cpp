// The German catalogue: the program's words as the German edition has always shown them.
#include "texts/catalogue.h"

namespace {

// clang-format off
constexpr CatalogueEntry kGerman[] = {
    {TextKey::kRankKing, "König"},
    {TextKey::kRankQueen, "Dame"},
    {TextKey::kRankKnight, "Ritter"},
    {TextKey::kRankPage, "Knappe"},
    {TextKey::kRankTen, "Zehn"},
    {TextKey::kRankNine, "Neun"},
    {TextKey::kRankEight, "Acht"},
    {TextKey::kRankSeven, "Sieben"},
    {TextKey::kRankSix, "Sechs"},
    {TextKey::kRankFive, "Fünf"},
    {TextKey::kRankFour, "Vier"},
    {TextKey::kRankThree, "Drei"},
    {TextKey::kRankTwo, "Zwei"},
    {TextKey::kRankAce, "As"},
    {TextKey::kMajor0, "Der Narr"},
    {TextKey::kMajor1, "Der Magier"},
    {TextKey::kMajor2, "Die Hohepriesterin"},
    {TextKey::kMajor3, "Die Herrscherin"},
    {TextKey::kMajor4, "Der Herrscher"},
    {TextKey::kMajor5, "Der Hohepriester"},
    {TextKey::kMajor6, "Die Entscheidung"},
    {TextKey::kMajor7, "Der Wagen"},
    {TextKey::kMajor8, "Die Gerechtigkeit"},
    {TextKey::kMajor9, "Der Einsiedler"},
    {TextKey::kMajor10, "Das Schicksalsrad"},
    {TextKey::kMajor11, "Die Kraft"},
    {TextKey::kMajor12, "Der Hängende"},
    {TextKey::kMajor13, "Der Tod"},
    {TextKey::kMajor14, "Die Mässigkeit"},
    {TextKey::kMajor15, "Das Böse"},
    {TextKey::kMajor16, "Der Turm"},
    {TextKey::kMajor17, "Der Stern"},
    {TextKey::kMajor18, "Der Mond"},
    {TextKey::kMajor19, "Die Sonne"},
    {TextKey::kMajor20, "Die Auferstehung"},
    {TextKey::kMajor21, "Die Welt"},
    {TextKey::kSuitWands, "Stäbe"},
    {TextKey::kSuitCups, "Kelche"},
    {TextKey::kSuitSwords, "Schwerter"},
    {TextKey::kSuitPentacles, "Münzen"},
    {TextKey::kFullNameJoin, " der "},
    {TextKey::kShortNameJoin, " "},
    {TextKey::kFormTitleLine, "                                  Das VESTREL                                  "},
    {TextKey::kFormSampleLine, " 19.11.1996  \"Hier steht die Frage für die Auslage.                           \""},
    {TextKey::kFormTarotLine, " │                  ├─── T A R O T ────┤                  │         │          "},
    {TextKey::kQuestionPrompt, "Was ist Ihr Problem ?"},
    {TextKey::kBoardPrintLabel, "Print"},
    {TextKey::kBoardPrintHotkey, "P    "},
    {TextKey::kBoardDetailsLabel, "Details"},
    {TextKey::kBoardDetailsHotkey, "D      "},
    {TextKey::kWarningHeading, "WARNUNG !!!"},
    {TextKey::kWarningLine1, "Diese Auslage enthält weniger als 3 Arkana."},
    {TextKey::kWarningLine2, "Sie sollten über Ihr Problem nochmals nachdenken"},
    {TextKey::kWarningLine3, "und dann die Frage anders formulieren."},
    {TextKey::kWarningLine4, "Ist dies geschehen, so lassen Sie sich die Karten nochmals legen."},
    {TextKey::kWarningPressKey, "Drücken Sie eine beliebige Taste."},
    {TextKey::kJournalNotSavedOnBoard, "nicht gespeichert: {1}"},
    {TextKey::kJournalNotReadOnBoard, "nicht gelesen: {1}"},
    {TextKey::kJournalChangedElsewhere, "eine andere laufende Kopie von VESTREL hat diese Lesung inzwischen geändert oder gelöscht; das Tagebuch zeigt sie nun, wie sie ist"},
    {TextKey::kGridBoardCaption, "~A~uslage"},
    {TextKey::kGridExitCaption, "e~X~it"},
    {TextKey::kBrowserTitle, "Die Karten und ihre Bedeutung"},
    {TextKey::kBrowserPositionsCaption, "~P~ositionen"},
    {TextKey::kBrowserPrintCaption, "~D~rucken"},
    {TextKey::kPositionHeading, "Bedeutung der Karte in Position "},
    {TextKey::kPositionsPageHeading, "Allgemeine Bedeutung der Positionen"},
    {TextKey::kPositionsPageLine1, "zeigt die momentane Lage und den Kern des Problems"},
    {TextKey::kPositionsPageLine2, "und gibt Hinweise auf seine Ursache."},
    {TextKey::kPositionsPageLine3, "deutet auf das grösste Hindernis bei der Lösung des Problems."},
    {TextKey::kPositionsPageLine4, "zeigt die Grundlagen der Situation auf"},
    {TextKey::kPositionsPageLine5, "und weist auf das, was bei der Lösung hilft."},
    {TextKey::kPositionsPageLine6, "steht für Einflüsse aus der Vergangenheit."},
    {TextKey::kPositionsPageLine7, "zeigt Ziele und mögliche Entwicklungen auf,"},
    {TextKey::kPositionsPageLine8, "weist aber auch darauf hin, was man vermeiden sollte."},
    {TextKey::kPositionsPageLine9, "steht für das, was in der Zukunft zu erwarten ist."},
    {TextKey::kPositionsPageLine10, "betrifft den Fragenden direkt und sagt ihm, was er für sich suchen soll."},
    {TextKey::kPositionsPageLine11, "bedeutet Einflüsse aus der Umgebung und Hilfe von anderen."},
    {TextKey::kPositionsPageLine12, "betrifft die Ängste des Fragenden und sagt ihm, was er meiden soll."},
    {TextKey::kPositionsPageLine13, "zeigt, wohin sich die Lage entwickeln wird und wie das Endergebnis aussehen kann."},
    {TextKey::kEntryTitle, "Eingabe einer externen Auslage"},
    {TextKey::kOwnSpread, "eigene Auslage"},
    {TextKey::kEntryInitCaption, "~I~nit"},
    {TextKey::kAttentionHeading, "ACHTUNG !!!"},
    {TextKey::kAnswerNo, "Nein"},
    {TextKey::kAnswerYes, "Ja"},
    {TextKey::kAnswerNoHelp, "Drücken Sie [N] oder [Return] für \"Nein\""},
    {TextKey::kAnswerYesHelp, "                                        [J] für \"Ja\""},
    {TextKey::kQuitQuestion, "Wollen Sie das Programm wirklich beenden?"},
    {TextKey::kDeleteReadingQuestion, "Wollen Sie diese Lesung wirklich löschen?"},
    {TextKey::kJournalTitle, "Tagebuch"},
    {TextKey::kJournalHeader, "Datum      Zeit  Frage                   Karte 1            Karte 10"},
    {TextKey::kJournalEmpty, "Das Tagebuch ist leer."},
    {TextKey::kJournalOff, "Das Tagebuch ist ausgeschaltet (VESTREL_JOURNAL=off)."},
    {TextKey::kJournalNoteLabel, "Notiz:"},
    {TextKey::kJournalNoJournalKept, "Es wird kein Tagebuch geführt: "},
    {TextKey::kJournalQuestionLabel, "Frage: "},
    // Bytes 24 and 25 are the arrows up and down of code page 437.
    {TextKey::kJournalHelp1, "\x18 \x19 Bild\x18 Bild\x19 Pos1 Ende: wählen    Enter: auf dem Brett öffnen"},
    {TextKey::kJournalHelp2, "N: Notiz    Entf: löschen    Esc: zurück zum Brett"},
    {TextKey::kActionContinue, "Weiter"},
    {TextKey::kActionNewQuestion, "Neue Frage"},
    {TextKey::kActionOwnSpread, "Eigene Auslage"},
    {TextKey::kActionCards, "Karten"},
    {TextKey::kActionPrint, "Drucken"},
    {TextKey::kActionJournal, "Tagebuch"},
    {TextKey::kActionJournalNotSaved, "Tagebuch: nicht gespeichert!"},
    {TextKey::kActionQuit, "Beenden"},
    {TextKey::kActionShowCard, "Karte zeigen"},
    {TextKey::kActionPositions, "Positionen"},
    {TextKey::kActionBoard, "Auslage"},
    {TextKey::kActionBack, "Zurück"},
    {TextKey::kActionPlaceCard, "Karte legen"},
    {TextKey::kActionInit, "Init"},
    {TextKey::kActionNo, "Nein"},
    {TextKey::kActionYes, "Ja"},
    {TextKey::kActionDone, "Fertig"},
    {TextKey::kActionCancel, "Abbrechen"},
    {TextKey::kActionToTheBoard, "Auf den Tisch"},
    {TextKey::kActionNote, "Notiz"},
    {TextKey::kActionDelete, "Löschen"},
    {TextKey::kActionPageUp, "Seite hoch"},
    {TextKey::kActionPageDown, "Seite runter"},
    {TextKey::kMessageJournalNotSaved, "VESTREL: Tagebuch nicht gespeichert: {1}"},
    {TextKey::kMessageJournalNotRead, "VESTREL: Tagebuch nicht gelesen: {1}"},
    {TextKey::kMessageJournalLinesSetAside, "VESTREL: {1} Zeile(n) des Tagebuchs nicht lesbar, beiseitegelegt in {2}"},
    {TextKey::kMessageJournalLinesNotSetAside, "VESTREL: {1} Zeile(n) des Tagebuchs nicht lesbar, nicht beiseitegelegt: {2}"},
    {TextKey::kMessageNoJournalKept, "VESTREL: es wird kein Tagebuch geführt: {1}"},
    {TextKey::kMessageJournalOff, "das Tagebuch ist ausgeschaltet"},
    {TextKey::kMessageImportUsage, "VESTREL: Aufruf: vestrel {1} DATEI"},
    {TextKey::kMessageImportJournalOff, "VESTREL: das Tagebuch ist ausgeschaltet (VESTREL_JOURNAL=off)"},
    {TextKey::kMessageImportFailed, "VESTREL: {1} nicht eingelesen: {2}"},
    {TextKey::kMessageImportDone, "VESTREL: {1} Lesung(en) eingelesen, {2} schon im Tagebuch, {3} Zeile(n) nicht lesbar ({4})"},
    {TextKey::kMessageImportNotImported, "VESTREL: Tagebuch nicht eingelesen: {1}"},
    {TextKey::kMessageImportNoJournalKept, "VESTREL: {1} nicht eingelesen: es wird kein Tagebuch geführt: {2}"},
    {TextKey::kImportFileMissing, "die Datei fehlt ({1})"},
    {TextKey::kImportNotAJournal, "die Datei ist kein Tagebuch: keine ihrer Zeilen ist eine Lesung ({1})"},
    {TextKey::kFarewellName, "    Quorbis"},
    {TextKey::kFarewellMotto, "(Gott würfelt nicht!)"},
    {TextKey::kUsage,
        "Aufruf: vestrel [-k | -K]\n"
        "        vestrel --version | --help\n"
        "        vestrel --tagebuch-einlesen DATEI\n"
        "\n"
        "VESTREL legt für eine Frage die zehn Karten des Kreuzes aus den 78 Karten des\n"
        "Tarot und erklärt jede Karte allgemein und in ihrer Position.\n"
        "\n"
        "  -k, -K     legt die Karten ohne Pause nach jeder Karte (nur als erstes Argument)\n"
        "  --version  nennt die Version\n"
        "  --help     zeigt diese Hilfe\n"
        "  --tagebuch-einlesen DATEI\n"
        "             liest die Lesungen einer Tagebuchdatei in das Tagebuch ein\n"
        "\n"
        "Einstellungen (Umgebungsvariablen):\n"
        "  VESTREL_PRINTER     wohin gedruckt wird: auto (Vorgabe), cups, cups:WARTESCHLANGE,\n"
        "                      pdf:ORDNER, text:ORDNER, raw:PFAD oder none\n"
        "  VESTREL_VIDEO       sdl (Vorgabe, ein Fenster) oder headless (ohne Fenster, mit\n"
        "                      virtueller Uhr, für Tests)\n"
        "  VESTREL_KEYS        headless: die Tasten, die getippt werden, oder @DATEI für die\n"
        "                      Tasten aus einer Datei\n"
        "  VESTREL_SNAPSHOTS   headless: ein Ordner für ein Bild bei jeder Tastenabfrage\n"
        "  VESTREL_CLOCK       headless: die Startzeit der virtuellen Uhr,\n"
        "                      JJJJ-MM-TTTHH:MM:SS.hh\n"
        "  VESTREL_TIMING_LOG  sdl: eine Datei, die jede Taste und jedes Bild mit seiner Zeit\n"
        "                      festhält\n"
        "  VESTREL_JOURNAL     off schaltet das Tagebuch aus; ein Dateiname wählt seine Datei\n"
        "                      (Vorgabe: $XDG_DATA_HOME/vestrel/tagebuch.jsonl)\n"
        "  VESTREL_LANG        de oder en: deutsche oder englische Ausgabe; ohne sie\n"
        "                      englisch, wenn die Locale (LC_ALL, LC_MESSAGES, LANG)\n"
        "                      Englisch nennt, sonst deutsch\n"
        "\n"
        "Mehr auf der Handbuchseite vestrel(6): man 6 vestrel\n"},
};
// clang-format on

}  // namespace

// The array's length goes into the span by itself, so a new entry needs no count to be changed.
// The array and the literals its entries view last as long as the program, so the span may be
// kept. These texts also serve the English edition wherever its catalogue lacks a key, so a key
// taken out here loses its fallback too. Placeholder numbers such as {1} and {2} are tied to the
// order in which callers pass their values: a text may move them about, but each number must mean
// the same value in both catalogues.
std::span<const CatalogueEntry> GermanCatalogue() { return kGerman; }
