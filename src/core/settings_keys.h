// Every key of the settings store with the default its reader passes. A key read with
// different defaults in different places has one entry per reader.
#pragma once

#include <limits>

namespace pochetto {

struct SettingKey
{
    const char* section;
    const char* key;
    const char* fallback;
    // A number outside this range is read as one that does not parse: the file may have been
    // edited by hand, and a preset, a size or a colour past its bounds has no meaning.
    double low = std::numeric_limits<double>::lowest();
    double high = std::numeric_limits<double>::max();
};

struct DialogPositionKeys
{
    const char* left;
    const char* top;
};

namespace keys {

inline constexpr double kMaxColour = 0xFFFFFF;
inline constexpr double kMinPoints = 1;
inline constexpr double kMaxPoints = 72;
// Dialog positions in twips: far past any screen, short of any overflow.
inline constexpr double kMaxPositionTwips = 1e6;

// Language code of the interface.
inline constexpr SettingKey Language{"Langue", "Version", "FR"};

// VHS size preset 0..5, the largest until one is chosen: the window, printing and export all use
// it, so that the paper shows what the screen does.
inline constexpr SettingKey VhsPreset{"Dimensions", "VHS", "5", 0, 5};
inline constexpr SettingKey DvdPreset{"Dimensions", "DVD", "0", 0, 1};
// The Blu-ray case: 0 the common 12.5 mm one, 1 the 14 mm one.
inline constexpr SettingKey BluRayPreset{"BluRay", "Boitier", "0", 0, 1};
// 0 = frames round the cover panels, 1 = no frames.
inline constexpr SettingKey Frames{"UCadre", "Cadre", "1", 0, 1};
// Full path of the cover texture; "" = the built-in one.
inline constexpr SettingKey Texture{"Jaquette", "BackGround", ""};

// Text styles of the three groups; labels and information have no stored size until one is chosen.
inline constexpr SettingKey ColourLabels{"Color", "ColorLib", "65280", 0, kMaxColour};
inline constexpr SettingKey FontLabels{"Color", "FontLib", "Verdana"};
inline constexpr SettingKey BoldLabels{"Color", "FontBLib", "1"};
inline constexpr SettingKey ItalicLabels{"Color", "FontILib", "0"};
inline constexpr SettingKey SizeLabels{"Color", "TailleLib", "", kMinPoints, kMaxPoints};
inline constexpr SettingKey ColourTitle{"Color", "ColorTitre", "65535", 0, kMaxColour};
inline constexpr SettingKey FontTitle{"Color", "FontTitre", "Verdana"};
inline constexpr SettingKey BoldTitle{"Color", "FontBTitre", "0"};
inline constexpr SettingKey ItalicTitle{"Color", "FontITitre", "0"};
inline constexpr SettingKey SizeTitle{"Color", "TailleTitre", "9", kMinPoints, kMaxPoints};
inline constexpr SettingKey ColourInfo{"Color", "ColorInfos", "16777215", 0, kMaxColour};
inline constexpr SettingKey FontInfo{"Color", "FontInfos", "Verdana"};
inline constexpr SettingKey BoldInfo{"Color", "FontBInfos", "0"};
inline constexpr SettingKey ItalicInfo{"Color", "FontIInfos", "0"};
inline constexpr SettingKey SizeInfo{"Color", "TailleInfos", "", kMinPoints, kMaxPoints};

// Printing shifts: list indexes (5 = no shift) and the chosen entries as shown.
inline constexpr SettingKey MarginIndexH{"Marges", "Horizontale", "5", 0, 10};
inline constexpr SettingKey MarginH{"Marges", "MargeH", "0"};
inline constexpr SettingKey MarginIndexV{"Marges", "Verticale", "5", 0, 10};
inline constexpr SettingKey MarginV{"Marges", "MargeV", "0"};

// Proxy credentials for downloads. The password is only ever stored protected.
inline constexpr SettingKey ProxyUse{"Proxy", "Util", "0"};
inline constexpr SettingKey ProxyUser{"Proxy", "Key", ""};
inline constexpr SettingKey ProxyPassword{"Proxy", "user", ""};

// Main-window state.
inline constexpr SettingKey BackdropMode{"Patch", "Splash", "0", 0, 2};
inline constexpr SettingKey ExtraTitleTop{"TitreSupp", "T 0", "0"};
inline constexpr SettingKey ExtraTitleBottom{"TitreSupp", "T 1", "0"};
inline constexpr SettingKey TwoPhotosBack{"PhotoGauche2", "P2 0", "0"};
inline constexpr SettingKey TwoPhotosFront{"PhotoDroit2", "P2 0", "0"};
inline constexpr SettingKey OptionsPage{"Options", "Index", ""};

// Web transfers: the longest silence, the longest whole transfer (a catalogue takes a few
// seconds), the largest body.
inline constexpr SettingKey WebTimeoutSeconds{"Web", "TimeoutSeconds", "30"};
inline constexpr SettingKey WebDeadlineSeconds{"Web", "DeadlineSeconds", "120"};
inline constexpr SettingKey WebMaxBytes{"Web", "MaxBytes", "67108864"};

// Printing aids, all off until asked for: cut and fold marks round the cover, and the scale of
// each calibrated printer (section of its own, one key per printer name).
inline constexpr SettingKey CutMarks{"Impression", "TraitsCoupe", "0"};
// The printer chosen in the printer list ("PDF" included), used again at the next start; "" = the
// system's default.
inline constexpr SettingKey ChosenPrinter{"Impression", "Imprimante", ""};
// The folder of the last PDF the "PDF" printer wrote, where its file dialog opens next.
inline constexpr SettingKey LastPdfFolder{"Impression", "DossierPDF", ""};
inline constexpr const char* CalibrationSection = "Etalonnage";
// The paper and the tray chosen for each printer (sections of their own, one key per printer name).
inline constexpr const char* PaperSection = "Papier";
inline constexpr const char* TraySection = "Bac";

// Positions of the dialogs dragged by their header (section "Settings"), in twips.
inline constexpr const char* PositionSection = "Settings";
inline constexpr DialogPositionKeys OptionsPosition{"OptionsLeft", "OptionsTop"};
inline constexpr DialogPositionKeys PrinterListPosition{"PrintLeft", "PrintTop"};
inline constexpr DialogPositionKeys LanguagePosition{"PaysLeft", "PaysTop"};
inline constexpr DialogPositionKeys AboutPosition{"AProposLeft", "AProposTop"};
inline constexpr DialogPositionKeys EditorPosition{"ModifLeft", "ModifTop"};

}  // namespace keys
}  // namespace pochetto
