// The four interface text tables (tool tips, messages, captions, menu entries) and the
// language that fills them. Every text the user reads comes from here.
#pragma once

#include <QString>

#include <array>
#include <span>

namespace pochetto::i18n {

enum class Table { ToolTip, Message, Caption, Menu, Extra };

// Texts of our own that the classic tables have no entry for (errors we report that the
// original messages never covered). Same rules: one text per language, index by index.
enum class Extra : int {
    UnsafeFilmTitle = 0,     // %1 = the title
    FilmNotSaved = 1,        // %1 = the file name, %2 = the system's reason
    UnencodableChars = 2,    // %1 = the characters, question with Yes / No
    WebTimedOut = 3,         // %1 = the time-out in seconds; shown before "try again later"
    WebTooLarge = 4,         // %1 = the limit in bytes
    NoPrinter = 5,           // printing with no printer; %1 > %2 > %3 = where the printer is chosen
    PrintFailed = 6,         // %1 = the reason
    ExportFailed = 7,        // %1 = the file that could not be written
    ProxyRefused = 8,        // %1 > %2 = where the proxy credentials are set
    TextureUnreadable = 9,   // %1 = the picture file
    SecretNotStored = 10,    // the proxy password could not be stored protected
    PictureUnreadable = 11,  // %1 = the chosen file; the frame keeps its picture
    CannotOpenFile = 12,     // %1 = the file no program on the system would open
    FilmNotRead = 13,        // %1 = the film file's name, %2 = the reason
    PictureNotRead = 14,     // %1 = the picture's path, %2 = the reason; a tool tip
    // Printing aids: the cut-marks option's caption; the printer page's button that prints the
    // calibration test page; the questions for the lengths measured across and down, in mm; the
    // lengths refused; done (%1 = the printer, %2 and %3 = the scales across and down in %); the
    // print button's tool tip; a photo's tool-tip line (%1 = dots per inch); the question before
    // the print confirmation's line for a blurred photo (%1 = dots per inch); the calibration
    // questions' title.
    CutMarks = 15,
    Calibrate = 16,
    CalibrationAcross = 17,
    CalibrationDown = 18,
    CalibrationRefused = 19,
    CalibrationDone = 20,
    PreviewTip = 21,
    LowResolutionTip = 22,
    LowResolutionNote = 23,
    CalibrationTitle = 24,
    // The command line's help, with every command; the README's list and the manual pages are made
    // from it. Lines of at most 75 characters, so that the manual page fits an 80-column terminal.
    CommandLineHelp = 25,
    // Faults that lose nothing: a file the program could not write (%1 = the file, %2 = the system's
    // reason); settings that will not be kept (%1 = the settings file, %2 = why); a program folder
    // nothing can be saved in (%1 = the folder, %2 = why). The reason starts a line, so that a long
    // path still fits the screen; the command line puts each on one line.
    FileNotWritten = 26,
    SettingsNotKept = 27,
    ProgramFolderNotWritable = 28,
    // Settings files refused whole (%1 = the file; %2 = the largest size in MiB); a transfer past
    // its deadline (%1 = the seconds); a stored proxy password that cannot be opened (%1 = its key
    // file, %2 > %3 = where the password is typed).
    SettingsNotRegularFile = 29,
    SettingsTooLarge = 30,
    WebDeadline = 31,
    ProxySecretUnreadable = 32,
    // Files refused and failed transfers. A catalogue file that cannot be read (%1 = the file, %2 =
    // why), on one line. Reasons that follow "cannot be read: " or a refused member: not a regular
    // file; larger than a limit (%1 = MiB). Reasons that follow the failure message of an update or a
    // download, on a line of their own: not a ZIP archive; damaged or cut short; a member refused (%1
    // = the member, %2 = why: 34, 35, 39 or 40); a link, a special file or a name not allowed; encrypted or
    // packed beyond reading; no movies.txt; an answer too short for an archive (%1 = its bytes).
    CatalogueNotRead = 33,
    NotRegularFile = 34,
    LargerThanMiB = 35,
    NotZipArchive = 36,
    DamagedArchive = 37,
    MemberRefused = 38,
    UnsafeMember = 39,
    LockedMember = 40,
    NoCatalogueInArchive = 41,
    AnswerTooShort = 42,
    // Questions and notices of the film savers and importers: a file that exists (%1 = its name;
    // Yes / No), a film file created (%1 = its name), a capture without a title.
    FileExistsReplace = 43,
    FilmFileCreated = 44,
    TitleFirst = 45,
    // Another copy of the program is writing into the program folder (%1, its lock file %2); the
    // line break comes before what to do.
    AnotherCopyWriting = 46,
    // Leaving a cover whose changes are not in its film file (%1 = the title; Save / Discard /
    // Cancel), the same without a title; the PDF printer's file (%1); the line under the empty
    // cover saying how to fill it; the export button's tool tip.
    UnsavedChanges = 47,
    UnsavedChangesUntitled = 48,
    PdfWrittenTo = 49,
    CoverHint = 50,
    ExportTip = 51,
    // The field editor's header (%1 = " Modification", %2 = the field's label). A web address no
    // browser would open (%1 = the address; the line break comes before what to do). The tool
    // tip of a link without a web address (%1 = its setting, "Section / key"). Why "Détail" of the
    // printer list does nothing: for the "PDF" printer; with no installed printer chosen.
    EditorCaption = 52,
    CannotOpenAddress = 53,
    NoWebAddress = 54,
    PdfHasNoDetails = 55,
    NoPrinterDetails = 56,
    // The language flag's tool tip: in the language shown, then the word in the three others, so
    // that whoever reads one of them finds where the language is changed.
    LanguageFlagTip = 57,
    // The catalogue page with nothing to show: no catalogue file yet; one without films; what to
    // do then; its button that runs the update; no film downloaded yet (%1 = the complete list's
    // caption); a search that found nothing (%1 = the text searched for).
    CatalogueMissing = 58,
    CatalogueWithoutFilms = 59,
    CatalogueMissingHint = 60,
    DownloadCatalogue = 61,
    NothingDownloaded = 62,
    NothingFound = 63,
    // What to try after a failed transfer, on the line after why: the connection and the proxy
    // (%1 > %2 = where the proxy is set); the service; the disk.
    TryConnection = 64,
    TryServiceLater = 65,
    TryDisk = 66,
    // The browser's own page for an address it could not show: its heading, why (refused, no such
    // site, no answer in time, no connection, a certificate refused), what to try and its link.
    PageNotShown = 67,
    PageRefused = 68,
    PageNoSuchSite = 69,
    PageTimedOut = 70,
    PageOffline = 71,
    PageInsecure = 72,
    PageCheckAddress = 73,
    PageRetry = 74,
    // The catalogue page's import buttons, for when it has no list to right-click.
    ImportArchive = 75,
    ImportFilmFile = 76,
    // The address box of the partner window and the capture on the web links page.
    AddressBox = 77,  // the partner window's address box, empty
    AddressBoxTip = 78,
    CaptureFilmPage = 79,
    CaptureFilmPageTip = 80,
    // catalogue publish
    PublishNoSuchFilm = 81,  // %1 = the name given
    PublishSkipped = 82,     // %1 = the film, %2 = why
    PublishNameUnfit = 83,
    PublishSameKey = 84,
    PublishPhotoUnread = 85,  // %1 = the film, %2 = why
    PublishDone = 86,         // %1 = how many films, %2 = the folder
    // A cover larger than the printer's paper: %1 the format, %2 x %3 the room it needs (mm,
    // calibration included), %4 the printer, %5 its paper, %6 x %7 the paper's size (mm).
    CoverDoesNotFit = 87,
    // The names of the CD jewel case and of the disc label where a format is chosen.
    FormatCdName = 88,
    FormatDiscName = 89,
    // A Blu-ray case in the dimensions: %1 x %2 the flat cover (mm), %3 the spine (mm).
    BluRayCaseOption = 90,
    // The import of a film collection: its menu entry; a picture not found; the collection not
    // read (%1 = the file, %2 = why: 123 to 126, 35, 37 or the system's words); another kind of
    // collection (%1 = the kind as the file names it); no collection read here; damaged near a
    // line (%1); past the entries' cap (%1); a picture on the web; the question on films already
    // there (%1 = how many, %2 = some of their names; Yes / No / Cancel); the summary's first line
    // (%1 = films, %2 = the file), the same for a trial run, the heading of the entries skipped
    // (%1), why each was skipped (%1 = the system's words); a picture left out (%1 = the film, %2 =
    // why); the progress (%1 of %2); bytes that are no picture.
    ImportCollection = 91,
    PictureMissing = 92,
    CollectionNotRead = 93,
    CollectionOtherKind = 94,
    CollectionUnknown = 95,
    CollectionDamaged = 96,
    CollectionTooManyEntries = 97,
    PictureOnWeb = 98,
    CollectionExisting = 99,
    CollectionImported = 100,
    CollectionWouldImport = 101,
    CollectionSkipped = 102,
    SkipNoTitle = 103,
    SkipUnsafeTitle = 104,
    SkipSameTitle = 105,
    SkipKept = 106,
    SkipNotWritten = 107,
    PictureLeft = 108,
    ImportProgress = 109,
    NotAPicture = 110,
    // Printing on the printers people own: the papers that hold a cover too large for the one
    // chosen (%1), or none; the edges a cover loses to the band the printer cannot reach (%1 the
    // printer, %2 the paper, %3..%6 mm lost left, top, right, bottom); the borderless paper used
    // (%1); a paper the printer does not have (%1 the printer, %2 the name asked, %3 its papers);
    // a job the print system refused (%1 the printer, %2 the scheduler's reason).
    PapersThatHold = 111,
    NoPaperHolds = 112,
    CoverTrimmed = 113,
    BorderlessUsed = 114,
    UnknownPaper = 115,
    JobRefused = 116,
    // pochetto printers: a queue (%1) that is the default; its default paper (%1); a paper (%1 the
    // printer's name for it, %2 the name it shows, %3 x %4 its size, %5 x %6 what can be printed,
    // mm); its trays (%1); no printer at all.
    PrintersDefault = 117,
    PrintersDefaultPaper = 118,
    PrintersPaper = 119,
    PrintersTrays = 120,
    PrintersNone = 121,
    // The printer list's paper and tray choices, the preview's note on the band it hatches (%1 the
    // printer, %2 the paper), and the tray left to the printer.
    PaperCaption = 122,
    TrayCaption = 123,
    PreviewBand = 124,
    PrinterChoosesTray = 125,
    // The web links page's address box, as screen readers name it.
    WebAddress = 126,
    // The partner window: its navigation buttons' tips, the site button's tip (the site's address
    // follows), the capture button and its tip, the detail panel's two buttons and their tips, the
    // panel's labels (the title, then the eight fields in the panel's order); and the colour
    // page's sample text.
    PartnerPrevious = 127,
    PartnerNext = 128,
    PartnerVisitSite = 129,
    PartnerCapture = 130,
    PartnerCaptureTip = 131,
    PartnerCreate = 132,
    PartnerCreateTip = 133,
    PartnerBack = 134,
    PartnerBackTip = 135,
    PartnerTitleLabel = 136,
    PartnerFieldLabels = 137,  // 137 .. 144
    ColourSample = 145,
    // Progress lines: the capture reading its page, then its picture; an archive unpacked.
    CaptureReading = 146,
    CapturePictureDone = 147,
    Unpacked = 148,
    // The about box's version line (%1).
    AboutVersion = 149,
    // What the window says once the film list is updated (%1 films) or a film downloaded (%1).
    ListUpdated = 150,
    FilmDownloaded = 151,
    // A collection's summary: the heading of the films imported without their picture (%1 how
    // many), the columns of a list the import did not use (%1).
    ImportedWithoutPicture = 152,
    ColumnsNotUsed = 153,
    // From 200 on: the sites page of the options (so numbered that entries added meanwhile below it
    // never collide). Its entry and frame; a row's caption for the catalogue and for a partner site
    // (%1 = its name); the check button and its tool tip; an address box's tool tip (%1 = its
    // setting, %2 = the built-in address); what the page says under the rows; the check under way
    // (%1 = the address), the site answers, the catalogue answers, the site answers without a
    // catalogue, no answer (%1 = the address, %2 = why); an address refused (%1 = as typed, %2 = the
    // address kept). The last line of catalogue publish: how another copy reads the catalogue (%1 =
    // where its address is typed, %2 = its setting).
    SitesEntry = 200,
    SitesFrame = 201,
    SiteCatalogueLabel = 202,
    SitePartnerLabel = 203,
    SiteCheck = 204,
    SiteCheckTip = 205,
    SiteSettingTip = 206,
    SitesHint = 207,
    SiteChecking = 208,
    SiteAnswers = 209,
    CatalogueAnswers = 210,
    NoCatalogueThere = 211,
    SiteNoAnswer = 212,
    NotASiteAddress = 213,
    PublishNextStep = 214,
    FilmNotSavedFirst = 300,  // %1 = the file name, %2 = why; no earlier file was there
    PageTooLarge = 301,       // %1 = the limit in MiB
    LockWaiting = 302,        // %1 = the program folder, %2 = its lock file; the command waits
    LockNotRegular = 303,     // %1 = the lock file; nothing is written until it is removed
    RedirectRefused =
        304,  // %1 = the address a server sent a fetch on to: not a web address, or http after https
    PhotoNotPublic = 305,             // why a picture a page names is not fetched
    PhotoNotTaken = 306,              // %1 = the picture address, %2 = why
    EntryAtLine = 307,                // %1 = the line where an entry of a collection starts
    SkipUnreadable = 308,             // why an entry was not imported: nothing of it could be read
    CollectionOutsidePictures = 309,  // %1 = how many pictures, %2 = some of them; Yes / No
    PictureOutside = 310,             // %1 = the picture file; why it was left out
    PictureTooManyPixels = 311,       // %1 x %2 = its size in pixels, %3 = the cap in millions of pixels
    PhotoOutsideProgramFolder = 312,  // %1 = the photo a film file names, outside the program folder
    ArchiveTooManyMembers = 313,      // %1 = the most files an archive may hold
    // From 400 on: the about box's licence line (%1 = the licence's identifier).
    AboutLicence = 400,
    Count
};

// One built-in text: which table, which index, the text (UTF-8). "{domain}" and "{site}" stand
// for the catalogue service's domain name and site address, filled in when the tables are filled.
struct LanguageText
{
    Table table;
    int index;
    const char* text;
};

struct LanguageTables
{
    std::array<QString, 10> toolTips;
    std::array<QString, 26> messages;
    std::array<QString, 78> captions;
    std::array<QString, 9> menus;
    std::array<QString, static_cast<int>(Extra::Count)> extras;

    QString& entry(Table table, int index);
    const QString& entry(Table table, int index) const;
    int size(Table table) const;
};

// The built-in texts of each language, one data file per language.
std::span<const LanguageText> frenchTexts();
std::span<const LanguageText> englishTexts();
std::span<const LanguageText> spanishTexts();
std::span<const LanguageText> dutchTexts();

}  // namespace pochetto::i18n
