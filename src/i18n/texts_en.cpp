// English interface texts.
#include "i18n/language_tables.h"

namespace pochetto::i18n {

namespace {

// Entries are keyed by table and number, and the numbers rise within each table but leave gaps
// (ToolTip skips 1 and 2, Extra jumps from 153 to 200, 300 and 400), so an entry's place in the
// array is not its number. Keep each string exactly as written, including the leading and trailing
// spaces and the & in labels such as "         &Print". %1, %2 and so on are matched by number,
// not by where they sit in the text: Extra 100 puts %2 before %1. The {domain} and {site} tokens
// are literal braces inside the text.
constexpr LanguageText kTexts[] = {
    {Table::ToolTip, 0, "Click here to modify image"},  // photo buttons of the covers
    {Table::ToolTip, 3, "Visit the Pochetto website"},
    {Table::ToolTip, 4, "Come and see what's new in Pochetto"},  // picture of the about box
    {Table::ToolTip, 5, "Download more textures ..."},
    {Table::ToolTip, 6, "Close"},
    {Table::ToolTip, 7, "Minimise"},
    {Table::ToolTip, 8, "Previous"},
    {Table::ToolTip, 9, "Next"},

    {Table::Message, 0, "Printing has started!"},
    {Table::Message, 1, "Closing the program ..."},
    {Table::Message, 2, " Loading the film list from {domain} ... "},         // main window title
    {Table::Message, 3, "Do you really want to delete this film register?"},  // + film name + " ?"
    {Table::Message, 6, "Connecting ..."},
    {Table::Message, 7, "Please try again later! "},
    {Table::Message, 8, "Downloading of file "},  // + file name + message 9
    {Table::Message, 9, ".ZIP has failed !!! "},
    {Table::Message, 10, "Download Complete ..."},
    {Table::Message, 11, " download of ... "},  // + file name + message 12
    {Table::Message, 12, "' complete ..."},
    {Table::Message, 13, "Extraction of "},  // + file name + message 14
    {Table::Message, 14, " Has Failed !!!"},
    {Table::Message, 15, "Starting Download ..."},
    {Table::Message, 16, "The list update has failed !!!  "},
    {Table::Message, 17, "Starting Extraction ..."},
    {Table::Message, 18, " Reloading the list ..."},
    {Table::Message, 19, " loading of file Movies.txt complete ..."},
    {Table::Message, 20, "Find .ZIP Files (from {domain})"},  // open dialog title
    {Table::Message, 21, "Please enter a film title first"},
    {Table::Message, 22, "Do you want to save your file "},  // + title + ".FILM ?"

    {Table::Caption, 0, " About Pochetto"},
    {Table::Caption, 1, "Software for printing film covers. "},
    {Table::Caption, 2, "With the option of downloading film records directly from {site}. "},
    {Table::Caption, 6, "Colour"},  // option page tabs, 6 to 9
    {Table::Caption, 7, "Textures"},
    {Table::Caption, 8, "Dimensions"},
    {Table::Caption, 9, "Other ..."},
    {Table::Caption, 10, " Printer, Internet Proxy ... "},
    {Table::Caption, 11, " Printer "},
    {Table::Caption, 12, "Default printer"},
    {Table::Caption, 13, "Horizontal Margin"},
    {Table::Caption, 14, "Vertical Margin"},
    {Table::Caption, 15, "       Configure"},  // opens the printer list
    {Table::Caption, 16, " Proxy Information "},
    {Table::Caption, 17, " Use proxy"},
    {Table::Caption, 18, " Username: "},
    {Table::Caption, 19, " Password: "},
    {Table::Caption, 20, "Dimensions ... "},
    {Table::Caption, 21, "Use Frames"},  // outlines round the cover panels, Yes / No
    {Table::Caption, 22, " Cover Textures "},
    {Table::Caption, 23, " Preview "},
    {Table::Caption, 24, "  Apply"},  // applies the chosen texture
    {Table::Caption, 25, " Colour and Font of the Cover Texts "},
    {Table::Caption, 26, " Labels "},  // text groups of the covers: 26, 27, 33
    {Table::Caption, 27, " Film Title"},
    {Table::Caption, 28, "Italic"},
    {Table::Caption, 29, "Colour"},
    {Table::Caption, 30, "Bold"},
    {Table::Caption, 31, " Fonts "},
    {Table::Caption, 32, " Size "},
    {Table::Caption, 33, " Film Information"},
    {Table::Caption, 34, " Printer List"},
    {Table::Caption, 35, "  Confirm"},  // printer list, field editor, language chooser
    {Table::Caption, 36, "       Save"},
    {Table::Caption, 37, "Do you want to quit Pochetto?"},
    {Table::Caption, 38, "Cover"},  // navigation column: 38, 40, 41, 42, 67, 76, 77
    {Table::Caption, 40, "Options"},
    {Table::Caption, 41, "About"},
    {Table::Caption, 42, "Help"},
    {Table::Caption, 43, "Print your video covers with ease"},
    {Table::Caption, 44, "         &Print"},
    {Table::Caption, 45, "Back Picture"},  // the back shows a picture instead of the fields
    {Table::Caption, 46, "Keep Frames"},   // the VCD back keeps its two spine strips
    {Table::Caption, 47, "Full List"},
    {Table::Caption, 48, "Downloaded Records"},
    {Table::Caption, 49, "      &Search"},
    {Table::Caption, 50, "      &Update Moviecovers List"},
    {Table::Caption, 51, "Find .FILM Files"},  // open dialog title
    {Table::Caption, 52, "Yes"},
    {Table::Caption, 53, "No"},
    {Table::Caption, 54, "Director(s)"},  // field labels of the backs, 54 to 61
    {Table::Caption, 55, "Actor(s)"},
    {Table::Caption, 56, "Genre"},
    {Table::Caption, 57, "Country"},
    {Table::Caption, 58, "Story"},
    {Table::Caption, 59, "Duration"},
    {Table::Caption, 60, "Year"},
    {Table::Caption, 61, "Distrib."},
    {Table::Caption, 62, " Edit"},
    {Table::Caption, 63, " Spanish Version"},
    {Table::Caption, 64, " French Version"},
    {Table::Caption, 65, " English Version"},
    {Table::Caption, 66, " Languages"},
    {Table::Caption, 67, "Web"},
    {Table::Caption, 68, "      &Search"},  // web links page: 68, 69, 70
    {Table::Caption, 69, "       &Add"},
    {Table::Caption, 70, "       &Delete"},
    {Table::Caption, 71, " Dutch Version"},
    {Table::Caption, 72, "    Details "},  // printer properties
    {Table::Caption, 73, "2 Pictures"},
    {Table::Caption, 74, "Top Title"},  // title strips of the VHS front
    {Table::Caption, 75, "Bottom Title"},
    {Table::Caption, 76, "MovieCovers"},
    {Table::Caption, 77, "Movies"},

    {Table::Menu, 0, "See DVD Cover"},
    {Table::Menu, 1, "See VHS Cover"},
    {Table::Menu, 2, "See DIVX - VCD Cover"},
    {Table::Menu, 3, "Delete a Film Record"},
    {Table::Menu, 4, "Download a Film Record from {domain}"},
    {Table::Menu, 5, "Import a ZIP File from {domain} (Offline)"},  // archive from disk
    {Table::Menu, 6, "Import a FILM File"},                         // film file from disk
    {Table::Menu, 7, "Edit Film Information"},
    {Table::Menu, 8, "Load Film Information"},

    {Table::Extra, 0,
     "The title “%1” cannot be used as a file name: it must not contain “/”, “\\” or control "
     "characters, and it cannot be “.” or “..”. No file was written."},
    {Table::Extra, 1, "The film file %1 could not be saved: %2\nThe previous file was left unchanged."},
    {Table::Extra, 2,
     "These characters cannot be stored in the film file and will be replaced by “?”: %1\nSave anyway?"},
    {Table::Extra, 3, "The server did not answer for %1 seconds: the transfer was stopped."},
    {Table::Extra, 4, "The server sent more than %1 bytes: the transfer was stopped."},
    {Table::Extra, 5,
     "No printer is available: install one, or choose the “PDF” printer in %1 > %2 > %3 to save the cover "
     "as a PDF file."},
    {Table::Extra, 6, "The cover could not be printed: %1"},
    {Table::Extra, 7, "The cover picture could not be saved as %1."},
    {Table::Extra, 8,
     "The proxy refused the connection: in %1 > %2, check that the proxy is used and that its user name and "
     "password are right."},
    {Table::Extra, 9, "The picture %1 cannot be read: the covers keep their texture."},
    {Table::Extra, 10, "The proxy password could not be protected, so it was not saved."},
    {Table::Extra, 11, "The file %1 could not be read as a picture.\nThe previous picture is kept."},
    {Table::Extra, 12,
     "No program on this system could open the file:\n%1\nOpen it with a program of your choice."},
    {Table::Extra, 13, "The film file %1 could not be read: %2"},
    {Table::Extra, 14, "%1\nThis picture could not be read: %2"},
    {Table::Extra, 15, "Cut marks"},
    {Table::Extra, 16, "Calibrate..."},
    {Table::Extra, 17, "Length of the horizontal ruler (150 mm) measured on paper, in mm:"},
    {Table::Extra, 18, "Length of the vertical ruler (150 mm) measured on paper, in mm:"},
    {Table::Extra, 19,
     "Enter two lengths between 100 and 200 mm, measured on the test page.\nThe calibration was not "
     "changed."},
    {Table::Extra, 20,
     "The printer %1 is calibrated: its prints will be scaled by %2 % across and %3 % down."},
    {Table::Extra, 21, "Right-click: Preview"},
    {Table::Extra, 22, "Printed at %1 dots per inch: the photo may come out blurred."},
    {Table::Extra, 23, "A photo of this cover prints at only %1 dots per inch: it may come out blurred."},
    {Table::Extra, 24, "Calibration"},
    {Table::Extra, 25,
     "pochetto - paper covers for video boxes (VHS, DVD, VCD-DIVX)\n"
     "\n"
     "Usage:\n"
     "  pochetto [OPTIONS]                start the window\n"
     "  pochetto [OPTIONS] COMMAND ...    run a command, without the window\n"
     "  pochetto --help | -h              this help, in the interface language\n"
     "  pochetto --version                the version\n"
     "\n"
     "Options:\n"
     "  --data-dir DIR     the program folder: films, covers, textures, archives\n"
     "  --settings FILE    the settings file\n"
     "\n"
     "Commands:\n"
     "  film list\n"
     "      the film files of movies/, one name per line; control characters in\n"
     "      names come escaped (\\n, \\t, \\xHH, and \\\\ for a backslash)\n"
     "  film show NAME\n"
     "      the film as the program reads it, as JSON\n"
     "  export NAME --format FORMAT --output FILE.png|FILE.bmp|FILE.pdf\n"
     "         [--back-image] [--keep-frames]\n"
     "      the cover as the window shows it (.png, .bmp), or printed at its real\n"
     "      size on A4 (.pdf)\n"
     "  export NAME... | --all --format FORMAT --output FILE.pdf\n"
     "         [--back-image] [--keep-frames]\n"
     "      several films, or the whole library in list order, one cover a page;\n"
     "      progress on standard error past five films\n"
     "  print NAME --format FORMAT [--printer NAME] [--paper NAME]\n"
     "        [--back-image] [--keep-frames]\n"
     "      the cover at its real size on the printer NAME (else the one chosen\n"
     "      in the window, else the system's default), on its paper NAME (else\n"
     "      the one chosen in the window, else its default); a cover larger than\n"
     "      the printable area is centred and the edges lost are said\n"
     "  printers\n"
     "      the printers, each with its papers and what of each can be printed\n"
     "  unzip ARCHIVE [--yes|--no] [--password TEXT]\n"
     "      a film archive into movies/\n"
     "  catalogue list [--downloaded]\n"
     "      the catalogue of movies.txt (or its downloaded films): icon, key and\n"
     "      name, tab-separated, in UTF-8\n"
     "  catalogue search TEXT [--downloaded]\n"
     "      the entries whose name holds TEXT, in the same form\n"
     "  catalogue update\n"
     "      a new movies.txt from the catalogue service, at the address of the\n"
     "      setting Sites / Catalogue (in the window: Options > Sites)\n"
     "  catalogue download NAME\n"
     "      the film of catalogue name NAME into movies/, its picture into\n"
     "      covers/, its archive into ZIP/\n"
     "  catalogue publish DIR [NAME...]\n"
     "      the library (or the films named) as a catalogue in DIR:\n"
     "      DATA/movies.zip and getzip.html/NAME.zip for each film; a web server\n"
     "      serving DIR is then a catalogue site for another Pochetto, once its\n"
     "      address is in that one's setting Sites / Catalogue\n"
     "  import-zip FILE [--yes|--no] [--password TEXT]\n"
     "      a film archive from disk, filed the same way\n"
     "  import-film FILE [--yes|--no]\n"
     "      a film file from disk into movies/\n"
     "  import-collection FILE [--yes|--no] [--dry-run]\n"
     "      a film collection of Tellico, GCstar or Griffith, or a CSV list with\n"
     "      a header row: a film file per entry, its picture into covers/, and a\n"
     "      summary of what was imported and skipped; --dry-run writes nothing\n"
     "  capture URL [--title TEXT] [--yes|--no]\n"
     "      a film page (DVDScore, CineAction, or any page that describes its\n"
     "      film as a schema.org Movie or an OpenGraph video.movie) read as the\n"
     "      partner window's capture button does: its fields as JSON on standard\n"
     "      output, then its film file and cover photo\n"
     "\n"
     "FORMAT is dvd, vhs, vcd, bluray, cd (jewel case: front insert and tray\n"
     "card) or disc (disc label).\n"
     "\n"
     "--yes or --no answers whether an existing file is replaced; without either,\n"
     "none is. Commands take every other choice (language, text styles, texture,\n"
     "frames, sizes) from the settings, as the window does.\n"
     "\n"
     "Exit status: 0 done, 1 failed (one line on standard error), 2 usage error.\n"
     "\n"
     "Files:\n"
     "  program folder    --data-dir, else $POCHETTO_HOME, else the program's own\n"
     "                    folder when it is writable and not installed, else\n"
     "                    ~/.local/share/Pochetto/Pochetto\n"
     "  settings          --settings, else $POCHETTO_SETTINGS, else\n"
     "                    ~/.config/Pochetto/Pochetto.ini\n"},
    {Table::Extra, 26, "The file %1 could not be written:\n%2"},
    {Table::Extra, 27,
     "The settings cannot be saved in %1:\n%2. The program works, but your settings will not be kept."},
    {Table::Extra, 28,
     "Nothing can be saved in the program folder %1:\n%2. Film files, photos and lists cannot be written "
     "there."},
    {Table::Extra, 29,
     "The settings file %1 is not an ordinary file (it is a pipe, a device, a socket or a folder): it is "
     "not read, the program works with its default settings and writes nothing there."},
    {Table::Extra, 30,
     "The settings file %1 is larger than %2 MiB: it is not read, the program works with its default "
     "settings and leaves the file as it is."},
    {Table::Extra, 31, "The transfer took longer than %1 seconds: it was stopped."},
    {Table::Extra, 32,
     "The proxy password kept in the settings cannot be read (it was changed outside the program, or its "
     "key %1 is missing or is not the one it was saved with), so it was not sent to the proxy. Type it "
     "again in %2 > %3."},
    // Refused files, and why an update or a download failed.
    {Table::Extra, 33, "The catalogue file %1 cannot be read: %2"},
    {Table::Extra, 34, "not a regular file (a folder, a pipe, a device or a socket)"},
    {Table::Extra, 35, "larger than %1 MiB"},
    {Table::Extra, 36, "The file is not a ZIP archive."},
    {Table::Extra, 37, "The archive is damaged or incomplete."},
    {Table::Extra, 38, "%1 in the archive was refused: %2"},
    {Table::Extra, 39, "it is a link or a special file, or its name is not allowed here"},
    {Table::Extra, 40,
     "it is encrypted or compressed in a way that cannot be read, or the password is missing or wrong"},
    {Table::Extra, 41, "The archive holds no movies.txt."},
    {Table::Extra, 42, "The server sent only %1 bytes, too few for an archive."},
    {Table::Extra, 43, "The file %1 already exists \rDo you want to replace it?"},
    {Table::Extra, 44, "The file %1 has been created."},
    {Table::Extra, 45, "Please fill in the title first!"},
    {Table::Extra, 46,
     "Another copy of Pochetto is writing into the folder %1 (it holds the lock file %2).\nTry again when it "
     "has finished."},
    // Leaving a cover with unsaved changes; where the PDF printer wrote; the empty cover's hint
    // line; the export button's tool tip.
    {Table::Extra, 47,
     "The cover of “%1” has changes that are not saved in its film file.\nDo you want to save them?"},
    {Table::Extra, 48,
     "This cover has changes that are not saved in any film file.\nDo you want to save them?"},
    {Table::Extra, 49, "The cover was written to the file:\n%1"},
    {Table::Extra, 50,
     "Right-click the cover: load a film (Ctrl+O)   ·   Click a field: edit it   ·   Ctrl+S: save the film "
     "file"},
    {Table::Extra, 51, "Save the cover as a picture"},
    {Table::Extra, 52, "%1: %2"},
    {Table::Extra, 53, "No web browser could open the address:\n%1\nType it into your browser."},
    {Table::Extra, 54, "No web address is set for this link (setting %1)."},
    {Table::Extra, 55,
     "The \"PDF\" printer has no settings: it saves the cover on an A4 landscape page in the PDF "
     "file you choose when printing."},
    {Table::Extra, 56, "No installed printer is chosen: choose one in the list to see its settings."},
    // First start, empty pages, failed transfers and pages.
    {Table::Extra, 57, "Change the language (Langue, Idioma, Taal)"},
    {Table::Extra, 58, "The {domain} film list has not been downloaded yet."},
    {Table::Extra, 59, "The {domain} film list holds no film."},
    {Table::Extra, 60,
     "Download it to choose from its films, or import a ZIP file or a FILM file you already have."},
    {Table::Extra, 61, "Download the list"},
    {Table::Extra, 62,
     "No film downloaded yet. In the \"%1\", right-click a film to download it, or import a ZIP file or a "
     "FILM file."},
    {Table::Extra, 63, "No film contains \"%1\"."},
    {Table::Extra, 64,
     "Check the Internet connection and, if you go through a proxy,\nits settings in %1 > %2; then try "
     "again."},
    {Table::Extra, 65, "The {domain} service did not send what was expected:\ntry again later."},
    {Table::Extra, 66,
     "Free some room on the disk or check that this folder can be written,\nthen try again."},
    {Table::Extra, 67, "This page could not be shown"},
    {Table::Extra, 68, "The site refused the connection."},
    {Table::Extra, 69, "No site goes by this name."},
    {Table::Extra, 70, "The site did not answer in time."},
    {Table::Extra, 71, "This computer is not connected to the Internet."},
    {Table::Extra, 72, "The connection is not safe: the site's certificate was not accepted."},
    {Table::Extra, 73, "Check the address and the Internet connection, then try again."},
    {Table::Extra, 74, "Try again"},
    {Table::Extra, 75, "Import a ZIP file..."},
    {Table::Extra, 76, "Import a FILM file..."},
    {Table::Extra, 77, "Address of a film page"},
    {Table::Extra, 78,
     "Type the address of a film page, then Enter: the Capture button appears on pages that describe a "
     "film."},
    {Table::Extra, 79, "      &Capture"},
    {Table::Extra, 80, "Create the film file of the film this page describes"},
    {Table::Extra, 81, "No film file %1 in the library."},
    {Table::Extra, 82, "%1 is not published: %2"},
    {Table::Extra, 83,
     "its name cannot be written in a catalogue (a character outside Windows-1252, or a name the catalogue "
     "would read otherwise)"},
    {Table::Extra, 84, "another film already has this name in the catalogue"},
    {Table::Extra, 85, "%1 is published without its photo: %2"},
    {Table::Extra, 86, "%1 films published in %2."},
    {Table::Extra, 87,
     "%1: the cover needs %2 x %3 mm, but the paper of printer %4 (%5) is only %6 x %7 mm."},
    {Table::Extra, 88, "CD case"},
    {Table::Extra, 89, "Disc label"},
    {Table::Extra, 90, "  %1 * %2 (%3 mm case)"},
    {Table::Extra, 91, "Import a collection (Tellico, GCstar, Griffith, CSV)..."},
    {Table::Extra, 92, "the picture file is not there"},
    {Table::Extra, 93, "The collection %1 cannot be read: %2"},
    {Table::Extra, 94, "it is a collection of another kind (%1), not of films; nothing was imported"},
    {Table::Extra, 95,
     "it is not a collection Pochetto reads: a file of Tellico, GCstar or Griffith, or a CSV list whose "
     "header row names a Title column"},
    {Table::Extra, 96, "the file is damaged near line %1"},
    {Table::Extra, 97, "more than %1 entries"},
    {Table::Extra, 98, "the picture is on the web and is not fetched"},
    {Table::Extra, 99,
     "Films of this collection already in the library: %1 (%2).\nReplace them? No keeps them and imports the "
     "others."},
    {Table::Extra, 100, "Films imported from %2: %1."},
    {Table::Extra, 101, "Films that would be imported from %2: %1 (trial run: nothing was written)."},
    {Table::Extra, 102, "Entries not imported: %1"},
    {Table::Extra, 103, "no title"},
    {Table::Extra, 104, "the title cannot be a file name"},
    {Table::Extra, 105, "same title as an entry above"},
    {Table::Extra, 106, "already in the library, kept"},
    {Table::Extra, 107, "not written: %1"},
    {Table::Extra, 108, "  %1: picture left out (%2)"},
    {Table::Extra, 109, "Importing the collection: %1 of %2"},
    {Table::Extra, 110, "not a picture Pochetto reads"},
    {Table::Extra, 111, "Papers of this printer that hold it: %1."},
    {Table::Extra, 112, "No paper of this printer holds it: choose a smaller format or another printer."},
    {Table::Extra, 113,
     "%1 cannot print the outer edges of the cover on %2: %3 mm are lost on the left, %4 mm at the top, %5 "
     "mm on the right and %6 mm at the bottom."},
    {Table::Extra, 114, "Printed without borders, on %1."},
    {Table::Extra, 115, "%1 has no paper named \"%2\". Its papers: %3."},
    {Table::Extra, 116, "%1 did not accept the job: %2"},
    {Table::Extra, 117, "%1 (default printer)"},
    {Table::Extra, 118, "  default paper: %1"},
    {Table::Extra, 119, "  %1 (%2): %3 x %4 mm, printable %5 x %6 mm"},
    {Table::Extra, 120, "  trays: %1"},
    {Table::Extra, 121, "No printer is installed."},
    {Table::Extra, 122, "Paper:"},
    {Table::Extra, 123, "Tray:"},
    {Table::Extra, 124, "Hatched: what %1 cannot print on %2."},
    {Table::Extra, 125, "as the printer chooses"},
    {Table::Extra, 126, "Web address"},
    {Table::Extra, 127, "Previous"},
    {Table::Extra, 128, "Next"},
    {Table::Extra, 129, "Visit the site "},
    {Table::Extra, 130, "Capture"},
    {Table::Extra, 131, "Capture the film shown"},
    {Table::Extra, 132, "      Create"},
    {Table::Extra, 133, "Create the film record"},
    {Table::Extra, 134, "      Back"},
    {Table::Extra, 135, "Back to the site"},
    {Table::Extra, 136, "Film title"},
    {Table::Extra, 137, "Original title"},
    {Table::Extra, 138, "Actors"},
    {Table::Extra, 139, "Directors"},
    {Table::Extra, 140, "Country"},
    {Table::Extra, 141, "Running time"},
    {Table::Extra, 142, "Year"},
    {Table::Extra, 143, "Genre"},
    {Table::Extra, 144, "Distributor"},
    {Table::Extra, 145, "Sample"},
    {Table::Extra, 146, "Reading the film's details."},
    {Table::Extra, 147, "Picture retrieved ..."},
    {Table::Extra, 148, "Unpacked"},
    {Table::Extra, 149, "Version %1"},
    {Table::Extra, 150, "The film list is up to date. Films in the list: %1."},
    {Table::Extra, 151, "The film %1 is downloaded."},
    {Table::Extra, 152, "Films imported without their picture: %1"},
    {Table::Extra, 153, "Columns not used: %1"},
    // The sites page of the options, and the last line of catalogue publish.
    {Table::Extra, 200, "Sites"},
    {Table::Extra, 201, " Site Addresses "},
    {Table::Extra, 202, "Film record catalogue"},
    {Table::Extra, 203, "Partner site %1"},
    {Table::Extra, 204, "Check"},
    {Table::Extra, 205, "Check that the site answers at this address"},
    {Table::Extra, 206, "Setting %1. Empty: the built-in address, %2."},
    {Table::Extra, 207,
     "An emptied address goes back to the built-in one. To read the catalogue another Pochetto published "
     "(pochetto catalogue publish), type the address of the web server that serves its folder, for example "
     "http://192.168.1.20:8000."},
    {Table::Extra, 208, "Checking %1 ..."},
    {Table::Extra, 209, "%1 answers."},
    {Table::Extra, 210, "%1 answers: the catalogue is there."},
    {Table::Extra, 211, "%1 answers, but offers no catalogue (no DATA/movies.zip archive)."},
    {Table::Extra, 212, "%1 does not answer:\n%2"},
    {Table::Extra, 213,
     "\"%1\" is not a site address: http:// or https://, the site's name, perhaps a port and a folder (for "
     "example https://www.example.com or http://192.168.1.20:8000). The address kept is still %2."},
    {Table::Extra, 214,
     "To read it from another Pochetto, serve this folder with a web server (for example, in this folder: "
     "python3 -m http.server 8000), then type its address (for example http://THIS-MACHINE:8000) in %1, or "
     "put it in the setting %2."},
    {Table::Extra, 300, "The film file %1 could not be saved: %2"},
    {Table::Extra, 301, "The page is larger than %1 MiB: it was not read."},
    {Table::Extra, 302,
     "Another copy of Pochetto is writing into the folder %1 (it holds the lock file %2): waiting for it to "
     "finish."},
    {Table::Extra, 303,
     "The lock file %1 is not a regular file (a pipe, a device, a folder or a link): nothing was written. "
     "Remove it, then try again."},
    {Table::Extra, 304, "the server sent it on to %1, which is not fetched"},
    {Table::Extra, 305,
     "it is on this computer or on a private network, and the page does not come from there"},
    {Table::Extra, 306, "The cover photo %1 was not taken: %2"},
    {Table::Extra, 307, "the entry at line %1"},
    {Table::Extra, 308, "nothing of it could be read (fields nested too deep, or no field at all)"},
    {Table::Extra, 309,
     "This collection names %1 pictures outside its folder: %2.\nCopy them too? No imports the films without "
     "them."},
    {Table::Extra, 310, "the picture %1 lies outside the collection's folder and was not copied"},
    {Table::Extra, 311, "too large: %1 × %2 pixels, more than %3 million"},
    {Table::Extra, 312, "its photo %1 lies outside the program folder and is not published"},
    {Table::Extra, 313, "The archive holds more than %1 files: nothing was extracted from it."},
    {Table::Extra, 400, "Licence %1"},
};

}  // namespace

// Gives the whole English table as a read-only view. The view points into the static constexpr
// array, so it stays valid for the life of the program. Nothing is copied or allocated. Its length
// is the number of entries written above, fixed when the program is compiled. Because kTexts sits
// in an unnamed namespace, its name is local to this file, and this function is the only way other
// files reach the table.
std::span<const LanguageText> englishTexts()
{
    return kTexts;
}

}  // namespace pochetto::i18n
