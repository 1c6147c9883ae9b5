/*
 * Answers a first argument of --version or --help with text for standard output. main asks here
 * before it sets up the journal, the backend or the printer; it prints the text and ends, or goes
 * on with the start when it gets nullopt.
 */
#include "shell/information.h"

#include "vestrel_version.h"

namespace {

// The settings are the environment variables the README and the manual page describe.
constexpr const char* kUsage =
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
    "\n"
    "Mehr auf der Handbuchseite vestrel(6): man 6 vestrel\n";

}  // namespace

// Later arguments are not looked at: "--help -k" still gives the usage, while "-k --help" gives
// nullopt and starts a run without pauses. The empty list returns first because there is no
// arguments[0] to compare.
std::optional<std::string> InformationRequested(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return std::nullopt;
  // The newline belongs to the text, since main writes it with fputs, which adds none.
  if (arguments[0] == "--version") return std::string("VESTREL ") + VESTREL_VERSION + "\n";
  if (arguments[0] == "--help") return std::string(kUsage);
  return std::nullopt;
}
