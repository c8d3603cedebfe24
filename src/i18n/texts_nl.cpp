// Dutch interface texts.
#include "i18n/language_tables.h"

namespace pochetto::i18n {

namespace {

// Holds every Dutch string as one constexpr array of LanguageText entries, each a table kind, an
// index within that kind and the text. Entries are grouped by kind with indices rising, but
// numbers are not contiguous: ToolTip skips 1 and 2, Caption skips 39, Extra jumps from 153 to
// 200, 214 to 300 and 313 to 400. Leading and trailing spaces count, because fragments such as
// Message 8, a file name and Message 9 are joined into one line. Keep each entry's %1-style
// markers and {domain} or {site} names: Extra 100 puts %2 before %1, so the number, not the
// position, picks the value.
constexpr LanguageText kTexts[] = {
    {Table::ToolTip, 0, "Klik HIER om het beeld te wijzingen"},  // photo buttons of the covers
    {Table::ToolTip, 3, "Bezoek de website van Pochetto"},
    {Table::ToolTip, 4, "Ontdek wat er nieuw is in Pochetto"},  // picture of the about box
    {Table::ToolTip, 5, "Meer texturen downloaden ..."},
    {Table::ToolTip, 6, "Sluiten"},
    {Table::ToolTip, 7, "Minimaliseren"},
    {Table::ToolTip, 8, "Vorige"},
    {Table::ToolTip, 9, "Volgende"},

    {Table::Message, 0, "Het afdrukken is gestart!"},
    {Table::Message, 1, "Programma wordt afgesloten ..."},
    {Table::Message, 2, " Filmlijst van {domain} wordt geladen ... "},  // main window title
    {Table::Message, 3, "Wilt u de filmfiche verwijderen : "},          // + film name + " ?"
    {Table::Message, 6, "Verbinden ..."},
    {Table::Message, 7, "Probeer het later opnieuw! "},
    {Table::Message, 8, "Downloaden van het bestand "},  // + file name + message 9
    {Table::Message, 9, ".ZIP mislukt !!!  "},
    {Table::Message, 10, "Downloaden voltooid ..."},
    {Table::Message, 11, " downloaden van ... "},  // + file name + message 12
    {Table::Message, 12, "' voltooid ..."},
    {Table::Message, 13, "Decomprimeren van "},  // + file name + message 14
    {Table::Message, 14, " mislukt !!!"},
    {Table::Message, 15, "Downloaden wordt gestart ..."},
    {Table::Message, 16, "Het bijwerken van de lijst is mislukt !!!  "},
    {Table::Message, 17, "Decomprimeren wordt gestart ..."},
    {Table::Message, 18, " Lijst wordt opnieuw geladen ..."},
    {Table::Message, 19, " laden van het bestand Movies.txt voltooid ..."},
    {Table::Message, 20, ".ZIP-bestanden zoeken (van {domain})"},  // open dialog title
    {Table::Message, 21, "Voer eerst een filmtitel in"},
    {Table::Message, 22, "Wilt u het bestand opslaan : "},  // + title + ".FILM ?"

    {Table::Caption, 0, " Over Pochetto"},
    {Table::Caption, 1, "Programma om filmcovers af te drukken. "},
    {Table::Caption, 2, "Met de mogelijkheid om fiches rechtstreeks van {site} te downloaden. "},
    {Table::Caption, 6, "Kleur"},  // option page tabs, 6 to 9
    {Table::Caption, 7, "Texturen"},
    {Table::Caption, 8, "Afmetingen"},
    {Table::Caption, 9, "Diversen ..."},
    {Table::Caption, 10, " Printer, internetproxy ... "},
    {Table::Caption, 11, " Printer "},
    {Table::Caption, 12, "Standaardprinter"},
    {Table::Caption, 13, "Horizontale marge"},
    {Table::Caption, 14, "Verticale marge"},
    {Table::Caption, 15, "       Instellen"},  // opens the printer list
    {Table::Caption, 16, " Proxy-informatie "},
    {Table::Caption, 17, " Proxy gebruiken"},
    {Table::Caption, 18, " Gebruikersnaam: "},
    {Table::Caption, 19, " Wachtwoord: "},
    {Table::Caption, 20, "Afmetingen ... "},
    {Table::Caption, 21, "Kaders gebruiken"},  // outlines round the cover panels, Yes / No
    {Table::Caption, 22, " Texturen voor de covers "},
    {Table::Caption, 23, " Voorbeeld "},
    {Table::Caption, 24, "  Toepassen"},  // applies the chosen texture
    {Table::Caption, 25, " Kleur en lettertype van de covertekst "},
    {Table::Caption, 26, " Labels "},  // text groups of the covers: 26, 27, 33
    {Table::Caption, 27, " Filmtitel"},
    {Table::Caption, 28, "Cursief"},
    {Table::Caption, 29, "Kleur"},
    {Table::Caption, 30, "Vet"},
    {Table::Caption, 31, " Lettertypen "},
    {Table::Caption, 32, " Grootte "},
    {Table::Caption, 33, " Filminformatie"},
    {Table::Caption, 34, " Printerlijst"},
    {Table::Caption, 35, " Valideren"},  // printer list, field editor, language chooser
    {Table::Caption, 36, "       Opslaan"},
    {Table::Caption, 37, "Wilt u Pochetto afsluiten?"},
    {Table::Caption, 38, "Cover"},  // navigation column: 38, 40, 41, 42, 67, 76, 77
    {Table::Caption, 40, "Opties"},
    {Table::Caption, 41, "Info"},
    {Table::Caption, 42, "Help"},
    {Table::Caption, 43, "Druk uw videocovers eenvoudig af"},
    {Table::Caption, 44, "         &Afdrukken"},
    {Table::Caption, 45, "Afbeelding achterkant"},  // the back shows a picture instead of the fields
    {Table::Caption, 46, "Kaders behouden"},        // the VCD back keeps its two spine strips
    {Table::Caption, 47, "Volledige lijst"},
    {Table::Caption, 48, "Gedownloade fiches"},
    {Table::Caption, 49, "      &Zoeken"},
    {Table::Caption, 50, "      Moviecovers-lijst &bijwerken"},
    {Table::Caption, 51, ".FILM-bestanden zoeken"},  // open dialog title
    {Table::Caption, 52, "Ja"},
    {Table::Caption, 53, "Nee"},
    {Table::Caption, 54, "Regisseur(s)"},  // field labels of the backs, 54 to 61
    {Table::Caption, 55, "Acteur(s)"},
    {Table::Caption, 56, "Genre"},
    {Table::Caption, 57, "Land"},
    {Table::Caption, 58, "Verhaal"},
    {Table::Caption, 59, "Duur"},
    {Table::Caption, 60, "Jaar"},
    {Table::Caption, 61, "Distrib."},
    {Table::Caption, 62, " Wijzigen"},
    {Table::Caption, 63, " Spaanse Versie"},
    {Table::Caption, 64, " Franse Versie"},
    {Table::Caption, 65, " Engelse Versie"},
    {Table::Caption, 66, " Talen"},
    {Table::Caption, 67, "Web"},
    {Table::Caption, 68, "      &Zoeken"},  // web links page: 68, 69, 70
    {Table::Caption, 69, "       &Toevoegen"},
    {Table::Caption, 70, "       &Verwijderen"},
    {Table::Caption, 71, " Nederlandse Versie"},
    {Table::Caption, 72, "    Details "},  // printer properties
    {Table::Caption, 73, "2 afbeeldingen"},
    {Table::Caption, 74, "Titel boven"},  // title strips of the VHS front
    {Table::Caption, 75, "Titel onder"},
    {Table::Caption, 76, "MovieCovers"},
    {Table::Caption, 77, "Movies"},

    {Table::Menu, 0, "Cover DVD formaat bekijken"},
    {Table::Menu, 1, "Cover VHS formaat bekijken"},
    {Table::Menu, 2, "Cover DIVX - VCD formaat bekijken"},
    {Table::Menu, 3, "Filmfiche verwijderen"},
    {Table::Menu, 4, "Filmfiche downloaden van {domain}"},
    {Table::Menu, 5, "ZIP-bestand van {domain} ophalen (offline)"},  // archive from disk
    {Table::Menu, 6, "FILM-bestand importeren"},                     // film file from disk
    {Table::Menu, 7, "Filminformatie wijzigen"},
    {Table::Menu, 8, "Filminformatie laden"},

    {Table::Extra, 0,
     "De titel “%1” kan niet als bestandsnaam dienen: hij mag geen “/”, “\\” of stuurtekens bevatten "
     "en mag niet “.” of “..” zijn. Er is geen bestand geschreven."},
    {Table::Extra, 1,
     "De filmfiche %1 kon niet worden opgeslagen: %2\nHet vorige bestand is ongewijzigd gebleven."},
    {Table::Extra, 2,
     "Deze tekens kunnen niet in de filmfiche worden opgeslagen en worden vervangen door “?”: %1\n"
     "Toch opslaan?"},
    {Table::Extra, 3, "De server heeft %1 seconden niet geantwoord: de overdracht is afgebroken."},
    {Table::Extra, 4, "De server heeft meer dan %1 bytes gestuurd: de overdracht is gestopt."},
    {Table::Extra, 5,
     "Er is geen printer beschikbaar: installeer er een, of kies de printer “PDF” in %1 > %2 > %3 om de "
     "hoes als PDF-bestand te bewaren."},
    {Table::Extra, 6, "De hoes kon niet worden afgedrukt: %1"},
    {Table::Extra, 7, "De afbeelding van de hoes kon niet worden opgeslagen als %1."},
    {Table::Extra, 8,
     "De proxy heeft de verbinding geweigerd: controleer in %1 > %2 of de proxy wordt gebruikt en of de "
     "gebruikersnaam en het wachtwoord juist zijn."},
    {Table::Extra, 9, "De afbeelding %1 kan niet worden gelezen: de hoezen houden hun textuur."},
    {Table::Extra, 10, "Het wachtwoord van de proxy kon niet worden beveiligd en is daarom niet opgeslagen."},
    {Table::Extra, 11,
     "Het bestand %1 kon niet als afbeelding worden gelezen.\nDe vorige afbeelding blijft staan."},
    {Table::Extra, 12,
     "Geen enkel programma op dit systeem kon het bestand openen:\n%1\nOpen het met een programma naar "
     "keuze."},
    {Table::Extra, 13, "De filmfiche %1 kon niet worden gelezen: %2"},
    {Table::Extra, 14, "%1\nDeze afbeelding kon niet worden gelezen: %2"},
    {Table::Extra, 15, "Snijtekens"},
    {Table::Extra, 16, "Kalibreren..."},
    {Table::Extra, 17, "Op papier gemeten lengte van de horizontale liniaal (150 mm), in mm:"},
    {Table::Extra, 18, "Op papier gemeten lengte van de verticale liniaal (150 mm), in mm:"},
    {Table::Extra, 19,
     "Geef twee lengtes tussen 100 en 200 mm, gemeten op de testpagina.\nDe kalibratie is niet gewijzigd."},
    {Table::Extra, 20,
     "Printer %1 is gekalibreerd: zijn afdrukken worden %2 % in de breedte en %3 % in de hoogte geschaald."},
    {Table::Extra, 21, "Rechtsklik: Afdrukvoorbeeld"},
    {Table::Extra, 22, "Afgedrukt op %1 punten per inch: de foto kan wazig worden."},
    {Table::Extra, 23,
     "Een foto van deze hoes wordt op slechts %1 punten per inch afgedrukt: hij kan wazig worden."},
    {Table::Extra, 24, "Kalibratie"},
    {Table::Extra, 25,
     "pochetto - covers voor videodozen (VHS, DVD, VCD-DIVX)\n"
     "\n"
     "Gebruik:\n"
     "  pochetto [OPTIONS]                opent het venster\n"
     "  pochetto [OPTIONS] COMMAND ...    voert een opdracht uit, zonder venster\n"
     "  pochetto --help | -h              deze hulp, in de taal van de interface\n"
     "  pochetto --version                de versie\n"
     "\n"
     "Opties:\n"
     "  --data-dir DIR     de programmamap: fiches, foto's, texturen, ZIP's\n"
     "  --settings FILE    het bestand met de instellingen\n"
     "\n"
     "Opdrachten:\n"
     "  film list\n"
     "      de fiches in movies/, één naam per regel; stuurtekens in namen komen\n"
     "      als \\n, \\t, \\xHH, en \\\\ voor een backslash\n"
     "  film show NAME\n"
     "      de fiche zoals het programma haar leest, als JSON\n"
     "  export NAME --format FORMAT --output FILE.png|FILE.bmp|FILE.pdf\n"
     "         [--back-image] [--keep-frames]\n"
     "      de cover zoals het venster hem toont (.png, .bmp), of afgedrukt op\n"
     "      ware grootte op A4 (.pdf)\n"
     "  export NAME... | --all --format FORMAT --output FILE.pdf\n"
     "         [--back-image] [--keep-frames]\n"
     "      meerdere films, of de hele bibliotheek in de volgorde van de lijst,\n"
     "      één cover per pagina; de voortgang op de foutuitvoer vanaf zes films\n"
     "  print NAME --format FORMAT [--printer NAME] [--paper NAME]\n"
     "        [--back-image] [--keep-frames]\n"
     "      de cover op ware grootte op de printer NAME (anders die gekozen in\n"
     "      het venster, anders de standaardprinter van het systeem), op zijn\n"
     "      papier NAME (anders het papier gekozen in het venster, anders het\n"
     "      standaardpapier); een cover groter dan het printbare deel wordt\n"
     "      gecentreerd en de verloren randen worden genoemd\n"
     "  printers\n"
     "      de printers, elk met zijn papier en wat daarvan printbaar is\n"
     "  unzip ARCHIVE [--yes|--no] [--password TEXT]\n"
     "      een filmarchief uitgepakt in movies/\n"
     "  catalogue list [--downloaded]\n"
     "      de catalogus van movies.txt (of de gedownloade films): pictogram,\n"
     "      sleutel en naam, gescheiden door tabs, in UTF-8\n"
     "  catalogue search TEXT [--downloaded]\n"
     "      de regels waarvan de naam TEXT bevat, in dezelfde vorm\n"
     "  catalogue update\n"
     "      een nieuwe movies.txt van de catalogusdienst, op het adres van de\n"
     "      instelling Sites / Catalogue (in het venster: Opties > Sites)\n"
     "  catalogue download NAME\n"
     "      de film met catalogusnaam NAME in movies/, zijn foto in covers/, zijn\n"
     "      archief in ZIP/\n"
     "  catalogue publish DIR [NAME...]\n"
     "      de bibliotheek (of de genoemde films) als catalogus in DIR:\n"
     "      DATA/movies.zip en getzip.html/NAME.zip per film; een webserver die\n"
     "      DIR aanbiedt is dan een catalogussite voor een andere Pochetto, zodra\n"
     "      het adres in diens instelling Sites / Catalogue staat\n"
     "  import-zip FILE [--yes|--no] [--password TEXT]\n"
     "      een filmarchief van de schijf, op dezelfde manier opgeborgen\n"
     "  import-film FILE [--yes|--no]\n"
     "      een fiche van de schijf, gekopieerd naar movies/\n"
     "  import-collection FILE [--yes|--no] [--dry-run]\n"
     "      een filmcollectie van Tellico, GCstar of Griffith, of een CSV-lijst\n"
     "      met een kopregel: een fiche per item, de afbeelding naar covers/, en\n"
     "      een overzicht van wat is geïmporteerd en overgeslagen; --dry-run\n"
     "      schrijft niets\n"
     "  capture URL [--title TEXT] [--yes|--no]\n"
     "      een filmpagina (DVDScore, CineAction, of elke pagina die haar film\n"
     "      beschrijft als schema.org Movie of OpenGraph video.movie), gelezen\n"
     "      zoals de vastlegknop van het partnervenster dat doet: de velden als\n"
     "      JSON op de standaarduitvoer, daarna de fiche en de coverfoto\n"
     "\n"
     "FORMAT is dvd, vhs, vcd, bluray, cd (doosje: voorkant en achterkant) of\n"
     "disc (disclabel).\n"
     "\n"
     "--yes of --no zegt of een bestaand bestand vervangen wordt; zonder een van\n"
     "beide wordt er geen vervangen. Alle andere keuzes (taal, tekststijlen,\n"
     "textuur, kaders, formaten) nemen de opdrachten uit de instellingen, zoals\n"
     "het venster.\n"
     "\n"
     "Afsluitstatus: 0 gelukt, 1 mislukt (één regel op de foutuitvoer),\n"
     "2 gebruiksfout.\n"
     "\n"
     "Bestanden:\n"
     "  programmamap      --data-dir, anders $POCHETTO_HOME, anders de map van\n"
     "                    het programma zelf als die beschrijfbaar en niet\n"
     "                    geïnstalleerd is, anders\n"
     "                    ~/.local/share/Pochetto/Pochetto\n"
     "  instellingen      --settings, anders $POCHETTO_SETTINGS, anders\n"
     "                    ~/.config/Pochetto/Pochetto.ini\n"},
    {Table::Extra, 26, "Het bestand %1 kon niet worden geschreven:\n%2"},
    {Table::Extra, 27,
     "De instellingen kunnen niet worden opgeslagen in %1:\n%2. Het programma werkt, maar uw instellingen "
     "worden niet bewaard."},
    {Table::Extra, 28,
     "In de programmamap %1 kan niets worden opgeslagen:\n%2. Filmfiches, foto's en lijsten kunnen daar "
     "niet worden geschreven."},
    {Table::Extra, 29,
     "Het instellingenbestand %1 is geen gewoon bestand (het is een pipe, een apparaat, een socket of "
     "een map): het wordt niet gelezen, het programma werkt met de standaardinstellingen en schrijft er "
     "niets in."},
    {Table::Extra, 30,
     "Het instellingenbestand %1 is groter dan %2 MiB: het wordt niet gelezen, het programma werkt met "
     "de standaardinstellingen en laat het bestand zoals het is."},
    {Table::Extra, 31, "De overdracht duurde langer dan %1 seconden: ze is afgebroken."},
    {Table::Extra, 32,
     "Het proxywachtwoord in de instellingen kan niet worden gelezen (het is buiten het programma "
     "gewijzigd, of de sleutel %1 ontbreekt of is niet die waarmee het werd bewaard), dus het is niet "
     "naar de proxy gestuurd. Typ het opnieuw in %2 > %3."},
    // Refused files, and why an update or a download failed.
    {Table::Extra, 33, "Het catalogusbestand %1 kan niet worden gelezen: %2"},
    {Table::Extra, 34, "geen gewoon bestand (een map, een pipe, een apparaat of een socket)"},
    {Table::Extra, 35, "groter dan %1 MiB"},
    {Table::Extra, 36, "Het bestand is geen ZIP-archief."},
    {Table::Extra, 37, "Het archief is beschadigd of onvolledig."},
    {Table::Extra, 38, "%1 in het archief is geweigerd: %2"},
    {Table::Extra, 39, "het is een koppeling of een speciaal bestand, of de naam is hier niet toegestaan"},
    {Table::Extra, 40,
     "het is versleuteld of gecomprimeerd op een manier die niet gelezen kan worden, of het wachtwoord "
     "ontbreekt of is fout"},
    {Table::Extra, 41, "Het archief bevat geen movies.txt."},
    {Table::Extra, 42, "De server stuurde maar %1 bytes, te weinig voor een archief."},
    {Table::Extra, 43, "Het bestand %1 bestaat al \rWilt u het vervangen?"},
    {Table::Extra, 44, "Het bestand %1 is aangemaakt."},
    {Table::Extra, 45, "Vul eerst de titel in!"},
    {Table::Extra, 46,
     "Een andere kopie van Pochetto schrijft in de map %1 (die houdt het vergrendelingsbestand %2 vast).\n"
     "Probeer het opnieuw wanneer die klaar is."},
    // Leaving a cover with unsaved changes; where the PDF printer wrote; the empty cover's hint
    // line; the export button's tool tip.
    {Table::Extra, 47,
     "De hoes van “%1” heeft wijzigingen die niet in de filmfiche zijn bewaard.\nWilt u ze bewaren?"},
    {Table::Extra, 48,
     "Deze hoes heeft wijzigingen die in geen enkele filmfiche zijn bewaard.\nWilt u ze bewaren?"},
    {Table::Extra, 49, "De hoes is bewaard in het bestand:\n%1"},
    {Table::Extra, 50,
     "Rechtsklik op de hoes: een film laden (Ctrl+O)   ·   Klik op een veld: het wijzigen   ·   Ctrl+S: de "
     "filmfiche bewaren"},
    {Table::Extra, 51, "De hoes als afbeelding bewaren"},
    {Table::Extra, 52, "%1: %2"},
    {Table::Extra, 53, "Geen enkele webbrowser kon het adres openen:\n%1\nTyp het in uw browser."},
    {Table::Extra, 54, "Voor deze koppeling is geen webadres ingesteld (instelling %1)."},
    {Table::Extra, 55,
     "De printer \"PDF\" heeft geen instellingen: hij bewaart de hoes op een liggende A4-pagina in "
     "het PDF-bestand dat u bij het afdrukken kiest."},
    {Table::Extra, 56,
     "Er is geen geïnstalleerde printer gekozen: kies er een in de lijst om de instellingen te zien."},
    // First start, empty pages, failed transfers and pages.
    {Table::Extra, 57, "Taal wijzigen (Langue, Language, Idioma)"},
    {Table::Extra, 58, "De filmlijst van {domain} is nog niet gedownload."},
    {Table::Extra, 59, "De filmlijst van {domain} bevat geen enkele film."},
    {Table::Extra, 60,
     "Download de lijst om uit de films te kiezen, of importeer een ZIP-bestand of een FILM-bestand dat u al "
     "hebt."},
    {Table::Extra, 61, "Lijst downloaden"},
    {Table::Extra, 62,
     "Nog geen film gedownload. Klik in de \"%1\" met de rechtermuisknop op een film om hem te downloaden, "
     "of importeer een ZIP-bestand of een FILM-bestand."},
    {Table::Extra, 63, "Geen enkele film bevat \"%1\"."},
    {Table::Extra, 64,
     "Controleer de internetverbinding en, als u via een proxy gaat,\nde instellingen ervan in %1 > %2; "
     "probeer het daarna opnieuw."},
    {Table::Extra, 65,
     "De dienst {domain} heeft niet gestuurd wat werd verwacht:\nprobeer het later opnieuw."},
    {Table::Extra, 66,
     "Maak ruimte vrij op de schijf of controleer of er in deze map geschreven kan worden,\nen probeer het "
     "opnieuw."},
    {Table::Extra, 67, "Deze pagina kon niet worden getoond"},
    {Table::Extra, 68, "De site heeft de verbinding geweigerd."},
    {Table::Extra, 69, "Geen enkele site heeft deze naam."},
    {Table::Extra, 70, "De site heeft niet op tijd geantwoord."},
    {Table::Extra, 71, "Deze computer is niet met internet verbonden."},
    {Table::Extra, 72, "De verbinding is niet veilig: het certificaat van de site is niet aanvaard."},
    {Table::Extra, 73, "Controleer het adres en de internetverbinding, en probeer het opnieuw."},
    {Table::Extra, 74, "Opnieuw proberen"},
    {Table::Extra, 75, "ZIP-bestand importeren..."},
    {Table::Extra, 76, "FILM-bestand importeren..."},
    {Table::Extra, 77, "Adres van een filmpagina"},
    {Table::Extra, 78,
     "Typ het adres van een filmpagina en druk op Enter: de knop Ophalen verschijnt op pagina's die een film "
     "beschrijven."},
    {Table::Extra, 79, "      &Ophalen"},
    {Table::Extra, 80, "De filmfiche maken van de film die deze pagina beschrijft"},
    {Table::Extra, 81, "Geen filmfiche %1 in de bibliotheek."},
    {Table::Extra, 82, "%1 is niet gepubliceerd: %2"},
    {Table::Extra, 83,
     "de naam kan niet in een catalogus worden geschreven (een teken buiten Windows-1252, of een naam die de "
     "catalogus anders zou lezen)"},
    {Table::Extra, 84, "een andere film heeft deze naam al in de catalogus"},
    {Table::Extra, 85, "%1 is gepubliceerd zonder foto: %2"},
    {Table::Extra, 86, "%1 films gepubliceerd in %2."},
    {Table::Extra, 87,
     "%1: de hoes heeft %2 x %3 mm nodig, maar het papier van printer %4 (%5) is maar %6 x %7 mm."},
    {Table::Extra, 88, "CD-doosje"},
    {Table::Extra, 89, "Disclabel"},
    {Table::Extra, 90, "  %1 * %2 (doosje %3 mm)"},
    {Table::Extra, 91, "Een collectie importeren (Tellico, GCstar, Griffith, CSV)..."},
    {Table::Extra, 92, "het afbeeldingsbestand is niet gevonden"},
    {Table::Extra, 93, "De collectie %1 kan niet worden gelezen: %2"},
    {Table::Extra, 94,
     "het is een collectie van een andere soort (%1), geen films; er is niets geïmporteerd"},
    {Table::Extra, 95,
     "het is geen collectie die Pochetto kan lezen: een bestand van Tellico, GCstar of Griffith, of een "
     "CSV-lijst waarvan de kopregel een kolom Title noemt"},
    {Table::Extra, 96, "het bestand is beschadigd rond regel %1"},
    {Table::Extra, 97, "meer dan %1 items"},
    {Table::Extra, 98, "de afbeelding staat op het web en wordt niet opgehaald"},
    {Table::Extra, 99,
     "Films uit deze collectie die al in de bibliotheek staan: %1 (%2).\nVervangen? Nee behoudt ze en "
     "importeert de andere."},
    {Table::Extra, 100, "Films geïmporteerd uit %2: %1."},
    {Table::Extra, 101, "Films die zouden worden geïmporteerd uit %2: %1 (proef: er is niets geschreven)."},
    {Table::Extra, 102, "Items niet geïmporteerd: %1"},
    {Table::Extra, 103, "geen titel"},
    {Table::Extra, 104, "de titel kan geen bestandsnaam zijn"},
    {Table::Extra, 105, "zelfde titel als een eerder item"},
    {Table::Extra, 106, "al in de bibliotheek, behouden"},
    {Table::Extra, 107, "niet geschreven: %1"},
    {Table::Extra, 108, "  %1: afbeelding weggelaten (%2)"},
    {Table::Extra, 109, "Collectie importeren: %1 van %2"},
    {Table::Extra, 110, "geen afbeelding die Pochetto kan lezen"},
    {Table::Extra, 111, "Papier van deze printer waar de hoes op past: %1."},
    {Table::Extra, 112, "Geen papier van deze printer past: kies een kleiner formaat of een andere printer."},
    {Table::Extra, 113,
     "%1 kan de randen van de hoes op %2 niet printen: links gaat %3 mm verloren, boven %4 mm, rechts %5 mm "
     "en onder %6 mm."},
    {Table::Extra, 114, "Zonder randen geprint, op %1."},
    {Table::Extra, 115, "%1 heeft geen papier met de naam \"%2\". Het papier: %3."},
    {Table::Extra, 116, "%1 heeft de afdruk niet aangenomen: %2"},
    {Table::Extra, 117, "%1 (standaardprinter)"},
    {Table::Extra, 118, "  standaardpapier: %1"},
    {Table::Extra, 119, "  %1 (%2): %3 x %4 mm, printbaar %5 x %6 mm"},
    {Table::Extra, 120, "  laden: %1"},
    {Table::Extra, 121, "Er is geen printer geïnstalleerd."},
    {Table::Extra, 122, "Papier:"},
    {Table::Extra, 123, "Lade:"},
    {Table::Extra, 124, "Gearceerd: wat %1 op %2 niet kan printen."},
    {Table::Extra, 125, "naar keuze van de printer"},
    {Table::Extra, 126, "Webadres"},
    {Table::Extra, 127, "Vorige"},
    {Table::Extra, 128, "Volgende"},
    {Table::Extra, 129, "Site bezoeken: "},
    {Table::Extra, 130, "Ophalen"},
    {Table::Extra, 131, "De getoonde film ophalen"},
    {Table::Extra, 132, "      Maken"},
    {Table::Extra, 133, "De filmfiche maken"},
    {Table::Extra, 134, "      Terug"},
    {Table::Extra, 135, "Terug naar de site"},
    {Table::Extra, 136, "Filmtitel"},
    {Table::Extra, 137, "Oorspronkelijke titel"},
    {Table::Extra, 138, "Acteurs"},
    {Table::Extra, 139, "Regisseurs"},
    {Table::Extra, 140, "Land"},
    {Table::Extra, 141, "Speelduur"},
    {Table::Extra, 142, "Jaar"},
    {Table::Extra, 143, "Genre"},
    {Table::Extra, 144, "Distributeur"},
    {Table::Extra, 145, "Voorbeeld"},
    {Table::Extra, 146, "De filmgegevens worden gelezen."},
    {Table::Extra, 147, "Afbeelding opgehaald ..."},
    {Table::Extra, 148, "Uitgepakt"},
    {Table::Extra, 149, "Versie %1"},
    {Table::Extra, 150, "De filmlijst is bijgewerkt. Films in de lijst: %1."},
    {Table::Extra, 151, "De fiche %1 is gedownload."},
    {Table::Extra, 152, "Films geïmporteerd zonder afbeelding: %1"},
    {Table::Extra, 153, "Kolommen niet gebruikt: %1"},
    // The sites page of the options, and the last line of catalogue publish.
    {Table::Extra, 200, "Sites"},
    {Table::Extra, 201, " Adressen van de sites "},
    {Table::Extra, 202, "Catalogus van filmfiches"},
    {Table::Extra, 203, "Partnersite %1"},
    {Table::Extra, 204, "Controleren"},
    {Table::Extra, 205, "Controleren of de site op dit adres antwoordt"},
    {Table::Extra, 206, "Instelling %1. Leeg: het oorspronkelijke adres, %2."},
    {Table::Extra, 207,
     "Een leeggemaakt adres wordt weer het oorspronkelijke. Om de catalogus te lezen die een andere Pochetto "
     "publiceerde (pochetto catalogue publish), typt u het adres van de webserver die de map aanbiedt, "
     "bijvoorbeeld http://192.168.1.20:8000."},
    {Table::Extra, 208, "%1 wordt gecontroleerd ..."},
    {Table::Extra, 209, "%1 antwoordt."},
    {Table::Extra, 210, "%1 antwoordt: de catalogus is er."},
    {Table::Extra, 211, "%1 antwoordt, maar biedt geen catalogus aan (geen archief DATA/movies.zip)."},
    {Table::Extra, 212, "%1 antwoordt niet:\n%2"},
    {Table::Extra, 213,
     "\"%1\" is geen siteadres: http:// of https://, de naam van de site, eventueel een poort en een map "
     "(bijvoorbeeld https://www.voorbeeld.nl of http://192.168.1.20:8000). Het bewaarde adres blijft %2."},
    {Table::Extra, 214,
     "Om hem vanuit een andere Pochetto te lezen: bied deze map aan met een webserver (bijvoorbeeld, in deze "
     "map: python3 -m http.server 8000) en typ het adres (bijvoorbeeld http://DEZE-COMPUTER:8000) in %1, of "
     "zet het in de instelling %2."},
    {Table::Extra, 300, "De filmfiche %1 kon niet worden opgeslagen: %2"},
    {Table::Extra, 301, "De pagina is groter dan %1 MiB: ze is niet gelezen."},
    {Table::Extra, 302,
     "Een andere kopie van Pochetto schrijft in de map %1 (die houdt het vergrendelingsbestand %2 vast): "
     "wachten tot die klaar is."},
    {Table::Extra, 303,
     "Het vergrendelingsbestand %1 is geen gewoon bestand (een pijp, een apparaat, een map of een "
     "koppeling): er is niets geschreven. Verwijder het en probeer het opnieuw."},
    {Table::Extra, 304, "de server heeft ze doorgestuurd naar %1, dat niet wordt opgehaald"},
    {Table::Extra, 305,
     "ze staat op deze computer of op een privénetwerk, en de pagina komt daar niet vandaan"},
    {Table::Extra, 306, "De hoesfoto %1 is niet overgenomen: %2"},
    {Table::Extra, 307, "het item op regel %1"},
    {Table::Extra, 308, "er kon niets van worden gelezen (velden te diep genest, of helemaal geen veld)"},
    {Table::Extra, 309,
     "Deze verzameling noemt %1 afbeeldingen buiten haar map: %2.\nOok kopiëren? Nee importeert de fiches "
     "zonder ze."},
    {Table::Extra, 310, "de afbeelding %1 staat buiten de map van de verzameling en is niet gekopieerd"},
    {Table::Extra, 311, "te groot: %1 × %2 pixels, meer dan %3 miljoen"},
    {Table::Extra, 312, "de foto %1 staat buiten de programmamap en wordt niet gepubliceerd"},
    {Table::Extra, 313, "Het archief bevat meer dan %1 bestanden: er is niets uitgepakt."},
    {Table::Extra, 400, "Licentie %1"},
};

}  // namespace

// Gives callers the whole Dutch table as a read-only span over the array, in source order, without
// copying any entry. Because kTexts has internal linkage and static storage, the span and the text
// pointers it holds stay valid for the whole run. Callers can keep them without taking ownership.
// Finding an entry by its table kind and index is left to the code that receives this span. That
// code can see gaps in the numbering, such as Extra 154 to 199, and must cope when an index has no
// Dutch entry.
std::span<const LanguageText> dutchTexts()
{
    // The array converts to a span whose length comes from the array's own size, so adding or
    // removing an entry above changes the count with no edit here. For example, one more Extra
    // line after index 400 makes the span one element longer.
    return kTexts;
}

}  // namespace pochetto::i18n
