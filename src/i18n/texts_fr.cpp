// French interface texts, the default language.
#include "i18n/language_tables.h"

namespace pochetto::i18n {

namespace {

// Each entry pairs a table and a number with one French string. Within each table the numbers
// strictly increase and none repeats, but they skip values: ToolTip jumps from 0 to 3, Caption
// from 38 to 40, and Extra from 153 to 200, 214 to 300 and 313 to 400. So an entry's place in the
// array is not its number. Strings carry {domain} and {site} markers and numbered slots from %1 to
// %7, and Extra 100 and 101 put %2 before %1 in the sentence. Extra 25 is many adjacent literals
// that the compiler joins into one string. Extra 43 holds a \r, not a \n. The anonymous namespace
// gives the array internal linkage, so other files can reach it only through frenchTexts().
constexpr LanguageText kTexts[] = {
    {Table::ToolTip, 0, "Cliquer ICI pour modifier l'image"},  // photo buttons of the covers
    {Table::ToolTip, 3, "Visitez le site de Pochetto"},
    {Table::ToolTip, 4, "Venez consulter les nouveautés de Pochetto"},  // picture of the about box
    {Table::ToolTip, 5, "Télécharger d'autres textures ..."},
    {Table::ToolTip, 6, "Fermer"},
    {Table::ToolTip, 7, "Minimiser"},
    {Table::ToolTip, 8, "Précédent"},
    {Table::ToolTip, 9, "Suivant"},

    {Table::Message, 0, "L'impression est lancée !"},
    {Table::Message, 1, "Arrêt du programme en cours ..."},
    {Table::Message, 2, " Chargement de la liste de films de {domain} ... "},  // main window title
    {Table::Message, 3, "Voulez vous vraiment supprimer la fiche film : "},    // + film name + " ?"
    {Table::Message, 6, "Connection ..."},
    {Table::Message, 7, "Veuillez recommencer plus tard ! "},
    {Table::Message, 8, "Le téléchargement du fichier "},  // + file name + message 9
    {Table::Message, 9, ".ZIP a échoué !!!  "},
    {Table::Message, 10, "Chargement Terminé ..."},
    {Table::Message, 11, " chargement de ... "},  // + file name + message 12
    {Table::Message, 12, "' terminé ..."},
    {Table::Message, 13, "Décompression de "},  // + file name + message 14
    {Table::Message, 14, " a échoué !!!"},
    {Table::Message, 15, "Début de Chargement ..."},
    {Table::Message, 16, "La mise à jour de la liste a échoué !!!  "},
    {Table::Message, 17, "Début de Décompression ..."},
    {Table::Message, 18, " Rechargement de la liste ..."},
    {Table::Message, 19, " chargement du fichier Movies.txt terminé ..."},
    {Table::Message, 20, "Rechercher des fichiers .ZIP (de {domain})"},  // open dialog title
    {Table::Message, 21, "Veuillez d'abord saisir un titre de film"},
    {Table::Message, 22, "Voulez vous sauvegarder votre fichier "},  // + title + ".FILM ?"

    {Table::Caption, 0, " A Propos de Pochetto"},
    {Table::Caption, 1, "Logiciel d 'impression de jaquettes de films. "},
    {Table::Caption, 2, "Avec la possibilité de télécharger des fiches directement de {site}. "},
    {Table::Caption, 6, "Couleur"},  // option page tabs, 6 to 9
    {Table::Caption, 7, "Textures"},
    {Table::Caption, 8, "Dimensions"},
    {Table::Caption, 9, "Divers ..."},
    {Table::Caption, 10, " Imprimante, Proxy d'internet ... "},
    {Table::Caption, 11, " Imprimante "},
    {Table::Caption, 12, "Imprimante par défaut"},
    {Table::Caption, 13, "Marge Horizontale"},
    {Table::Caption, 14, "Marge Verticale"},
    {Table::Caption, 15, "       Configurer"},  // opens the printer list
    {Table::Caption, 16, " Informations Proxy "},
    {Table::Caption, 17, " Utilisation du proxy"},
    {Table::Caption, 18, " Utilisateur : "},
    {Table::Caption, 19, " Mot de passe : "},
    {Table::Caption, 20, "Dimensions ... "},
    {Table::Caption, 21, "Utiliser les cadres"},  // outlines round the cover panels, Yes / No
    {Table::Caption, 22, " Textures pour les jaquettes "},
    {Table::Caption, 23, " Aperçu "},
    {Table::Caption, 24, "  Valider"},  // applies the chosen texture
    {Table::Caption, 25, " Couleur et police des textes de la jaquette "},
    {Table::Caption, 26, " Libellé "},  // text groups of the covers: 26, 27, 33
    {Table::Caption, 27, " Titre du film"},
    {Table::Caption, 28, "Italic"},
    {Table::Caption, 29, "Couleur"},
    {Table::Caption, 30, "Gras"},
    {Table::Caption, 31, " Polices de caractère "},
    {Table::Caption, 32, " Taille "},
    {Table::Caption, 33, " Informations du film"},
    {Table::Caption, 34, " Liste des Imprimantes"},
    {Table::Caption, 35, "  Valider"},  // printer list, field editor, language chooser
    {Table::Caption, 36, "       Enregistrer"},
    {Table::Caption, 37, "Voulez vous quitter Pochetto ?"},
    {Table::Caption, 38, "Jaquette"},  // navigation column: 38, 40, 41, 42, 67, 76, 77
    {Table::Caption, 40, "Options"},
    {Table::Caption, 41, "A Propos"},
    {Table::Caption, 42, "Aide"},
    {Table::Caption, 43, "Imprimez vos jaquettes vidéo avec facilité"},
    {Table::Caption, 44, "         &Imprimer"},
    {Table::Caption, 45, "Image Verso"},           // the back shows a picture instead of the fields
    {Table::Caption, 46, "Conserver les cadres"},  // the VCD back keeps its two spine strips
    {Table::Caption, 47, "Liste complète"},
    {Table::Caption, 48, "Fiches téléchargées"},
    {Table::Caption, 49, "      &Recherche"},
    {Table::Caption, 50, "      &MAJ Liste Moviecovers"},
    {Table::Caption, 51, "Rechercher des fichiers .FILM"},  // open dialog title
    {Table::Caption, 52, "Oui"},
    {Table::Caption, 53, "Non"},
    {Table::Caption, 54, "Réalis.(s)"},  // field labels of the backs, 54 to 61
    {Table::Caption, 55, "Acteur(s)"},
    {Table::Caption, 56, "Genre"},
    {Table::Caption, 57, "Pays"},
    {Table::Caption, 58, "Histoire"},
    {Table::Caption, 59, "Durée"},
    {Table::Caption, 60, "Année"},
    {Table::Caption, 61, "Distrib."},
    {Table::Caption, 62, " Modification"},
    {Table::Caption, 63, " Version Espagnole"},
    {Table::Caption, 64, " Version Française"},
    {Table::Caption, 65, " Version Anglaise"},
    {Table::Caption, 66, " Langues"},
    {Table::Caption, 67, "Web"},
    {Table::Caption, 68, "      &Rechercher"},  // web links page: 68, 69, 70
    {Table::Caption, 69, "       &Ajouter"},
    {Table::Caption, 70, "       &Supprimer"},
    {Table::Caption, 71, " Version Néerlandaise"},
    {Table::Caption, 72, "    Détail "},  // printer properties
    {Table::Caption, 73, "2 images"},
    {Table::Caption, 74, "Titre Haut"},  // title strips of the VHS front
    {Table::Caption, 75, "Titre Bas"},
    {Table::Caption, 76, "MovieCovers"},
    {Table::Caption, 77, "Movies"},

    {Table::Menu, 0, "Voir la jaquette format DVD"},
    {Table::Menu, 1, "Voir la jaquette format VHS"},
    {Table::Menu, 2, "Voir la jaquette format DIVX - VCD"},
    {Table::Menu, 3, "Supprimer une fiche"},
    {Table::Menu, 4, "Télécharger une fiche de {domain}"},
    {Table::Menu, 5, "Récupérer un fichier ZIP de {domain} (hors connexion)"},  // archive from disk
    {Table::Menu, 6, "Importer un fichier FILM"},                               // film file from disk
    {Table::Menu, 7, "Modifier les informations du film"},
    {Table::Menu, 8, "Charger les informations du film"},

    {Table::Extra, 0,
     "Le titre « %1 » ne peut pas servir de nom de fichier : il ne doit contenir ni « / », ni « \\ », "
     "ni caractère de contrôle, et ne peut pas être « . » ou « .. ». Aucun fichier n'a été écrit."},
    {Table::Extra, 1,
     "La fiche film %1 n'a pas pu être enregistrée : %2\nLe fichier précédent est resté intact."},
    {Table::Extra, 2,
     "Ces caractères ne peuvent pas être enregistrés dans la fiche film "
     "et seront remplacés par « ? » : %1\nEnregistrer quand même ?"},
    {Table::Extra, 3, "Le serveur n'a pas répondu pendant %1 secondes : le transfert a été interrompu."},
    {Table::Extra, 4, "Le serveur a envoyé plus de %1 octets : le transfert a été arrêté."},
    // %1 %2 %3 = the Options entry, its printer page and the button that opens the printer list.
    {Table::Extra, 5,
     "Aucune imprimante n'est disponible : installez-en une, ou choisissez l'imprimante « PDF » dans "
     "%1 > %2 > %3 pour enregistrer la jaquette dans un fichier PDF."},
    {Table::Extra, 6, "L'impression n'a pas pu être faite : %1"},
    {Table::Extra, 7, "Impossible d'enregistrer l'image de la jaquette dans %1."},
    {Table::Extra, 8,
     "Le proxy a refusé la connexion : dans %1 > %2, vérifiez que le proxy est utilisé et que son nom "
     "d'utilisateur et son mot de passe sont justes."},
    {Table::Extra, 9, "L'image %1 ne peut pas être lue : la texture des jaquettes n'a pas changé."},
    {Table::Extra, 10, "Le mot de passe du proxy n'a pas pu être protégé : il n'a pas été enregistré."},
    {Table::Extra, 11,
     "Le fichier %1 n'a pas pu être lu comme une image.\nL'image précédente est conservée."},
    {Table::Extra, 12,
     "Aucun programme de ce système n'a pu ouvrir le fichier :\n%1\nOuvrez-le avec le programme de votre "
     "choix."},
    {Table::Extra, 13, "La fiche film %1 n'a pas pu être lue : %2"},
    {Table::Extra, 14, "%1\nCette image n'a pas pu être lue : %2"},
    {Table::Extra, 15, "Traits de coupe"},
    {Table::Extra, 16, "Calibrer..."},
    {Table::Extra, 17, "Longueur mesurée sur le papier de la règle horizontale (150 mm), en mm :"},
    {Table::Extra, 18, "Longueur mesurée sur le papier de la règle verticale (150 mm), en mm :"},
    {Table::Extra, 19,
     "Entrez deux longueurs entre 100 et 200 mm, mesurées sur la page de test.\nLe calibrage n'a pas été "
     "modifié."},
    {Table::Extra, 20,
     "L'imprimante %1 est calibrée : ses impressions seront mises à l'échelle de %2 % en largeur et %3 % en "
     "hauteur."},
    {Table::Extra, 21, "Clic droit : Aperçu"},
    {Table::Extra, 22, "Imprimée à %1 points par pouce : la photo risque d'être floue."},
    {Table::Extra, 23,
     "Une photo de cette jaquette est imprimée à %1 points par pouce seulement : elle risque d'être floue."},
    {Table::Extra, 24, "Calibrage"},
    {Table::Extra, 25,
     "pochetto - jaquettes pour boîtiers vidéo (VHS, DVD, VCD-DIVX)\n"
     "\n"
     "Utilisation :\n"
     "  pochetto [OPTIONS]                ouvre la fenêtre\n"
     "  pochetto [OPTIONS] COMMAND ...    lance une commande, sans la fenêtre\n"
     "  pochetto --help | -h              cette aide, dans la langue choisie\n"
     "  pochetto --version                la version\n"
     "\n"
     "Options :\n"
     "  --data-dir DIR     le dossier du programme : fiches, photos, ZIP\n"
     "  --settings FILE    le fichier des réglages\n"
     "\n"
     "Commandes :\n"
     "  film list\n"
     "      les fiches de movies/, un nom par ligne ; les caractères de contrôle\n"
     "      des noms sont échappés (\\n, \\t, \\xHH, et \\\\ pour une barre oblique\n"
     "      inverse)\n"
     "  film show NAME\n"
     "      la fiche telle que le programme la lit, en JSON\n"
     "  export NAME --format FORMAT --output FILE.png|FILE.bmp|FILE.pdf\n"
     "         [--back-image] [--keep-frames]\n"
     "      la jaquette telle que la fenêtre la montre (.png, .bmp), ou imprimée\n"
     "      à sa taille réelle sur du A4 (.pdf)\n"
     "  export NAME... | --all --format FORMAT --output FILE.pdf\n"
     "         [--back-image] [--keep-frames]\n"
     "      plusieurs films, ou toute la bibliothèque dans l'ordre de la liste,\n"
     "      une jaquette par page ; l'avancement sur la sortie d'erreur au-delà\n"
     "      de cinq films\n"
     "  print NAME --format FORMAT [--printer NAME] [--paper NAME]\n"
     "        [--back-image] [--keep-frames]\n"
     "      la jaquette à sa taille réelle sur l'imprimante NAME (sinon celle\n"
     "      choisie dans la fenêtre, sinon celle du système par défaut), sur son\n"
     "      papier NAME (sinon celui choisi dans la fenêtre, sinon celui par\n"
     "      défaut) ;\n"
     "      une jaquette plus grande que la zone imprimable est centrée et les\n"
     "      bords perdus sont indiqués\n"
     "  printers\n"
     "      les imprimantes, chacune avec ses papiers et ce qui peut en être\n"
     "      imprimé\n"
     "  unzip ARCHIVE [--yes|--no] [--password TEXT]\n"
     "      une archive de film dans movies/\n"
     "  catalogue list [--downloaded]\n"
     "      le catalogue de movies.txt (ou ses films téléchargés) : icône, clé et\n"
     "      nom, séparés par des tabulations, en UTF-8\n"
     "  catalogue search TEXT [--downloaded]\n"
     "      les entrées dont le nom contient TEXT, sous la même forme\n"
     "  catalogue update\n"
     "      un nouveau movies.txt pris au service du catalogue, à l'adresse du\n"
     "      réglage Sites / Catalogue (dans la fenêtre : Options > Sites)\n"
     "  catalogue download NAME\n"
     "      le film de nom NAME au catalogue dans movies/, sa photo dans covers/,\n"
     "      son archive dans ZIP/\n"
     "  catalogue publish DIR [NAME...]\n"
     "      la bibliothèque (ou les films nommés) en catalogue dans DIR :\n"
     "      DATA/movies.zip et getzip.html/NAME.zip pour chaque film ; un serveur\n"
     "      web qui sert DIR est alors un site de catalogue pour un autre\n"
     "      Pochetto, une fois son adresse dans le réglage Sites / Catalogue de\n"
     "      celui-ci\n"
     "  import-zip FILE [--yes|--no] [--password TEXT]\n"
     "      une archive de film prise sur le disque, rangée de la même façon\n"
     "  import-film FILE [--yes|--no]\n"
     "      une fiche prise sur le disque, copiée dans movies/\n"
     "  import-collection FILE [--yes|--no] [--dry-run]\n"
     "      une collection de films de Tellico, GCstar ou Griffith, ou une liste\n"
     "      CSV avec une ligne d'en-tête : une fiche par entrée, son image dans\n"
     "      covers/, et le bilan des entrées importées et écartées ; --dry-run\n"
     "      n'écrit rien\n"
     "  capture URL [--title TEXT] [--yes|--no]\n"
     "      une page de film (DVDScore, CineAction, ou toute page qui décrit son\n"
     "      film en Movie schema.org ou en video.movie OpenGraph), lue comme le\n"
     "      fait le bouton de capture de la fenêtre des partenaires : ses champs\n"
     "      en JSON sur la sortie standard, puis sa fiche et sa photo de jaquette\n"
     "\n"
     "FORMAT vaut dvd, vhs, vcd, bluray, cd (boîtier : livret et jaquette\n"
     "arrière) ou disc (rondelle).\n"
     "\n"
     "--yes ou --no répond à la question de remplacer un fichier existant ; sans\n"
     "l'un ni l'autre, aucun n'est remplacé. Les commandes prennent tous les\n"
     "autres choix (langue, styles de texte, texture, cadres, tailles) dans les\n"
     "réglages, comme la fenêtre.\n"
     "\n"
     "Code de sortie : 0 fait, 1 échec (une ligne sur la sortie d'erreur),\n"
     "2 erreur d'utilisation.\n"
     "\n"
     "Fichiers :\n"
     "  dossier du programme\n"
     "                    --data-dir, sinon $POCHETTO_HOME, sinon le dossier du\n"
     "                    programme lui-même s'il est modifiable et pas installé,\n"
     "                    sinon ~/.local/share/Pochetto/Pochetto\n"
     "  réglages          --settings, sinon $POCHETTO_SETTINGS, sinon\n"
     "                    ~/.config/Pochetto/Pochetto.ini\n"},
    {Table::Extra, 26, "Le fichier %1 n'a pas pu être écrit :\n%2"},
    {Table::Extra, 27,
     "Les réglages ne peuvent pas être enregistrés dans %1 :\n%2. Le programme fonctionne, mais vos "
     "réglages ne seront pas conservés."},
    {Table::Extra, 28,
     "Rien ne peut être enregistré dans le dossier du programme %1 :\n%2. Fiches, photos et listes ne "
     "pourront pas y être écrites."},
    {Table::Extra, 29,
     "Le fichier de réglages %1 n'est pas un fichier ordinaire (c'est un tube, un périphérique, une "
     "socket ou un dossier) : il n'est pas lu, le programme fonctionne avec ses réglages par défaut et "
     "n'y écrit rien."},
    {Table::Extra, 30,
     "Le fichier de réglages %1 dépasse %2 Mio : il n'est pas lu, le programme fonctionne avec ses "
     "réglages par défaut et laisse ce fichier tel quel."},
    {Table::Extra, 31, "Le transfert a duré plus de %1 secondes : il a été interrompu."},
    {Table::Extra, 32,
     "Le mot de passe du proxy enregistré dans les réglages ne peut pas être lu (il a été modifié hors "
     "du programme, ou sa clé %1 manque ou n'est pas celle avec laquelle il a été enregistré) : il n'a "
     "donc pas été envoyé au proxy. Saisissez-le de nouveau dans %2 > %3."},
    // Refused files, and why an update or a download failed.
    {Table::Extra, 33, "Le fichier catalogue %1 ne peut pas être lu : %2"},
    {Table::Extra, 34,
     "ce n'est pas un fichier ordinaire (c'est un dossier, un tube, un périphérique ou une socket)"},
    {Table::Extra, 35, "plus de %1 Mio"},
    {Table::Extra, 36, "Le fichier n'est pas une archive ZIP."},
    {Table::Extra, 37, "L'archive est endommagée ou incomplète."},
    {Table::Extra, 38, "%1 a été refusé dans l'archive : %2"},
    {Table::Extra, 39, "c'est un lien ou un fichier spécial, ou son nom n'est pas permis ici"},
    {Table::Extra, 40,
     "il est chiffré ou compressé d'une façon qui ne peut pas être lue, ou le mot de passe manque ou est "
     "faux"},
    {Table::Extra, 41, "L'archive ne contient pas de movies.txt."},
    {Table::Extra, 42, "Le serveur n'a envoyé que %1 octets, trop peu pour une archive."},
    {Table::Extra, 43, "Le fichier %1 existe déjà \rVoulez vous l'écraser ?"},
    {Table::Extra, 44, "Le fichier %1 a été correctement créé !"},
    {Table::Extra, 45, "Veuillez d'abord renseigner le titre !"},
    {Table::Extra, 46,
     "Une autre copie de Pochetto écrit dans le dossier %1 (elle tient le fichier de verrou %2).\nRéessayez "
     "quand elle aura terminé."},
    // Leaving a cover with unsaved changes; where the PDF printer wrote; the empty cover's hint
    // line; the export button's tool tip.
    {Table::Extra, 47,
     "La jaquette « %1 » a des modifications qui ne sont pas enregistrées dans sa fiche film.\nVoulez-vous "
     "les enregistrer ?"},
    {Table::Extra, 48,
     "Cette jaquette a des modifications qui ne sont enregistrées dans aucune fiche film.\nVoulez-vous les "
     "enregistrer ?"},
    {Table::Extra, 49, "La jaquette a été enregistrée dans le fichier :\n%1"},
    {Table::Extra, 50,
     "Clic droit sur la jaquette : charger un film (Ctrl+O)   ·   Clic sur un champ : le modifier   ·   "
     "Ctrl+S : enregistrer la fiche"},
    {Table::Extra, 51, "Enregistrer la jaquette en image"},
    {Table::Extra, 52, "%1 : %2"},
    {Table::Extra, 53,
     "Aucun navigateur web n'a pu ouvrir l'adresse :\n%1\nSaisissez-la dans votre navigateur."},
    {Table::Extra, 54, "Aucune adresse web n'est réglée pour ce lien (réglage %1)."},
    {Table::Extra, 55,
     "L'imprimante « PDF » n'a pas de réglages : elle enregistre la jaquette en A4 paysage dans le "
     "fichier PDF que vous choisissez en imprimant."},
    {Table::Extra, 56,
     "Aucune imprimante installée n'est choisie : choisissez-en une dans la liste pour voir ses réglages."},
    // First start, empty pages, failed transfers and pages.
    {Table::Extra, 57, "Changer de langue (Language, Idioma, Taal)"},
    {Table::Extra, 58, "La liste des films de {domain} n'a pas encore été téléchargée."},
    {Table::Extra, 59, "La liste des films de {domain} ne contient aucun film."},
    {Table::Extra, 60,
     "Téléchargez-la pour choisir parmi ses films, ou importez un fichier ZIP ou un fichier FILM que vous "
     "avez déjà."},
    {Table::Extra, 61, "Télécharger la liste"},
    {Table::Extra, 62,
     "Aucun film téléchargé pour l'instant. Dans la « %1 », cliquez avec le bouton droit sur un film pour le "
     "télécharger, ou importez un fichier ZIP ou un fichier FILM."},
    {Table::Extra, 63, "Aucun film ne contient « %1 »."},
    {Table::Extra, 64,
     "Vérifiez la connexion à Internet et, si vous passez par un proxy,\nses réglages dans %1 > %2 ; puis "
     "réessayez."},
    {Table::Extra, 65, "Le service {domain} n'a pas envoyé ce qui était attendu :\nréessayez plus tard."},
    {Table::Extra, 66,
     "Libérez de la place sur le disque ou vérifiez que ce dossier peut être écrit,\npuis réessayez."},
    {Table::Extra, 67, "Cette page n'a pas pu être affichée"},
    {Table::Extra, 68, "Le site a refusé la connexion."},
    {Table::Extra, 69, "Aucun site ne porte ce nom."},
    {Table::Extra, 70, "Le site n'a pas répondu à temps."},
    {Table::Extra, 71, "Cet ordinateur n'est pas connecté à Internet."},
    {Table::Extra, 72, "La connexion n'est pas sûre : le certificat du site n'a pas été accepté."},
    {Table::Extra, 73, "Vérifiez l'adresse et la connexion à Internet, puis réessayez."},
    {Table::Extra, 74, "Réessayer"},
    {Table::Extra, 75, "Importer un fichier ZIP..."},
    {Table::Extra, 76, "Importer un fichier FILM..."},
    {Table::Extra, 77, "Adresse d'une page de film"},
    {Table::Extra, 78,
     "Tapez l'adresse d'une page de film puis Entrée : le bouton Récupérer apparaît sur les pages qui "
     "décrivent un film."},
    {Table::Extra, 79, "      Ré&cupérer"},
    {Table::Extra, 80, "Créer la fiche du film décrit par cette page"},
    {Table::Extra, 81, "Pas de fiche de film %1 dans la bibliothèque."},
    {Table::Extra, 82, "%1 n'est pas publié : %2"},
    {Table::Extra, 83,
     "son nom ne peut pas s'écrire dans un catalogue (un caractère hors de Windows-1252, ou un nom que le "
     "catalogue lirait autrement)"},
    {Table::Extra, 84, "un autre film porte déjà ce nom dans le catalogue"},
    {Table::Extra, 85, "%1 est publié sans sa photo : %2"},
    {Table::Extra, 86, "%1 films publiés dans %2."},
    {Table::Extra, 87,
     "%1 : la jaquette demande %2 x %3 mm, mais le papier de l'imprimante %4 (%5) ne mesure que %6 x %7 mm."},
    {Table::Extra, 88, "Boîtier CD"},
    {Table::Extra, 89, "Rondelle"},
    {Table::Extra, 90, "  %1 * %2 (boîtier %3 mm)"},
    {Table::Extra, 91, "Importer une collection (Tellico, GCstar, Griffith, CSV)..."},
    {Table::Extra, 92, "le fichier de l'image est introuvable"},
    {Table::Extra, 93, "La collection %1 ne peut pas être lue : %2"},
    {Table::Extra, 94, "c'est une collection d'un autre genre (%1), pas de films ; rien n'a été importé"},
    {Table::Extra, 95,
     "ce n'est pas une collection que Pochetto sait lire : un fichier de Tellico, GCstar ou Griffith, ou une "
     "liste CSV dont la ligne d'en-tête nomme une colonne Titre"},
    {Table::Extra, 96, "le fichier est endommagé vers la ligne %1"},
    {Table::Extra, 97, "plus de %1 fiches"},
    {Table::Extra, 98, "l'image est sur le web et n'est pas téléchargée"},
    {Table::Extra, 99,
     "Films de cette collection déjà dans la bibliothèque : %1 (%2).\nLes remplacer ? Non les garde et "
     "importe les autres."},
    {Table::Extra, 100, "Films importés depuis %2 : %1."},
    {Table::Extra, 101, "Films qui seraient importés depuis %2 : %1 (essai : rien n'a été écrit)."},
    {Table::Extra, 102, "Fiches non importées : %1"},
    {Table::Extra, 103, "pas de titre"},
    {Table::Extra, 104, "le titre ne peut pas servir de nom de fichier"},
    {Table::Extra, 105, "même titre qu'une fiche précédente"},
    {Table::Extra, 106, "déjà dans la bibliothèque, gardé"},
    {Table::Extra, 107, "non écrit : %1"},
    {Table::Extra, 108, "  %1 : image non reprise (%2)"},
    {Table::Extra, 109, "Import de la collection : %1 sur %2"},
    {Table::Extra, 110, "ce n'est pas une image que Pochetto sait lire"},
    {Table::Extra, 111, "Papiers de cette imprimante qui la contiennent : %1."},
    {Table::Extra, 112,
     "Aucun papier de cette imprimante ne la contient : choisissez un format plus petit ou une autre "
     "imprimante."},
    {Table::Extra, 113,
     "%1 ne peut pas imprimer les bords de la jaquette sur %2 : %3 mm sont perdus à gauche, %4 mm en haut, "
     "%5 mm à droite et %6 mm en bas."},
    {Table::Extra, 114, "Imprimée sans marges, sur %1."},
    {Table::Extra, 115, "%1 n'a pas de papier nommé \"%2\". Ses papiers : %3."},
    {Table::Extra, 116, "%1 n'a pas accepté l'impression : %2"},
    {Table::Extra, 117, "%1 (imprimante par défaut)"},
    {Table::Extra, 118, "  papier par défaut : %1"},
    {Table::Extra, 119, "  %1 (%2) : %3 x %4 mm, imprimable %5 x %6 mm"},
    {Table::Extra, 120, "  bacs : %1"},
    {Table::Extra, 121, "Aucune imprimante n'est installée."},
    {Table::Extra, 122, "Papier :"},
    {Table::Extra, 123, "Bac :"},
    {Table::Extra, 124, "Hachuré : ce que %1 ne peut pas imprimer sur %2."},
    {Table::Extra, 125, "au choix de l'imprimante"},
    {Table::Extra, 126, "Adresse web"},
    {Table::Extra, 127, "Précédent"},
    {Table::Extra, 128, "Suivant"},
    {Table::Extra, 129, "Visiter le site "},
    {Table::Extra, 130, "Récupérer"},
    {Table::Extra, 131, "Récupérer l'Album affiché"},
    {Table::Extra, 132, "      Créer"},
    {Table::Extra, 133, "Créer la fiche du film"},
    {Table::Extra, 134, "      Revenir"},
    {Table::Extra, 135, "Revenir au site"},
    {Table::Extra, 136, "Titre du film"},
    {Table::Extra, 137, "Titre original"},
    {Table::Extra, 138, "Acteurs"},
    {Table::Extra, 139, "Réalisateurs"},
    {Table::Extra, 140, "Pays"},
    {Table::Extra, 141, "Durée"},
    {Table::Extra, 142, "Année"},
    {Table::Extra, 143, "Genre"},
    {Table::Extra, 144, "Distributeur"},
    {Table::Extra, 145, "Exemple"},
    {Table::Extra, 146, "Récupération des Infos."},
    {Table::Extra, 147, "Récupération de l'Image Terminée ..."},
    {Table::Extra, 148, "Décompression réussie"},
    {Table::Extra, 149, "Version %1"},
    {Table::Extra, 150, "Liste des films à jour. Films dans la liste : %1."},
    {Table::Extra, 151, "La fiche %1 est téléchargée."},
    {Table::Extra, 152, "Films importés sans leur image : %1"},
    {Table::Extra, 153, "Colonnes non utilisées : %1"},
    // The sites page of the options, and the last line of catalogue publish.
    {Table::Extra, 200, "Sites"},
    {Table::Extra, 201, " Adresses des sites "},
    {Table::Extra, 202, "Catalogue des fiches"},
    {Table::Extra, 203, "Site partenaire %1"},
    {Table::Extra, 204, "Vérifier"},
    {Table::Extra, 205, "Vérifier que le site répond à cette adresse"},
    {Table::Extra, 206, "Réglage %1. Vide : l'adresse d'origine, %2."},
    {Table::Extra, 207,
     "Une adresse vidée reprend celle d'origine. Pour lire le catalogue publié par un autre Pochetto "
     "(pochetto catalogue publish), tapez l'adresse du serveur web qui sert son dossier, par exemple "
     "http://192.168.1.20:8000."},
    {Table::Extra, 208, "Vérification de %1 ..."},
    {Table::Extra, 209, "%1 répond."},
    {Table::Extra, 210, "%1 répond : le catalogue y est."},
    {Table::Extra, 211, "%1 répond, mais n'offre pas de catalogue (pas d'archive DATA/movies.zip)."},
    {Table::Extra, 212, "%1 ne répond pas :\n%2"},
    {Table::Extra, 213,
     "« %1 » n'est pas une adresse de site : http:// ou https://, le nom du site, éventuellement un port et "
     "un dossier (par exemple https://www.exemple.fr ou http://192.168.1.20:8000). L'adresse gardée reste "
     "%2."},
    {Table::Extra, 214,
     "Pour le lire depuis un autre Pochetto, servez ce dossier avec un serveur web (par exemple, dans ce "
     "dossier : python3 -m http.server 8000), puis tapez son adresse (par exemple "
     "http://NOM-DE-LA-MACHINE:8000) dans %1, ou mettez-la dans le réglage %2."},
    {Table::Extra, 300, "La fiche film %1 n'a pas pu être enregistrée : %2"},
    {Table::Extra, 301, "La page dépasse %1 Mio : elle n'a pas été lue."},
    {Table::Extra, 302,
     "Une autre copie de Pochetto écrit dans le dossier %1 (elle tient le fichier de verrou %2) : en attente "
     "de la fin de son écriture."},
    {Table::Extra, 303,
     "Le fichier de verrou %1 n'est pas un fichier ordinaire (un tube, un périphérique, un dossier ou un "
     "lien) : rien n'a été écrit. Supprimez-le, puis réessayez."},
    {Table::Extra, 304, "le serveur l'a renvoyée vers %1, qui n'est pas chargée"},
    {Table::Extra, 305, "elle est sur cet ordinateur ou sur un réseau privé, et la page n'en vient pas"},
    {Table::Extra, 306, "La photo de la jaquette %1 n'a pas été reprise : %2"},
    {Table::Extra, 307, "l'entrée de la ligne %1"},
    {Table::Extra, 308, "rien n'a pu en être lu (des champs imbriqués trop profondément, ou aucun champ)"},
    {Table::Extra, 309,
     "Cette collection nomme %1 images hors de son dossier : %2.\nLes copier aussi ? Non importe les fiches "
     "sans elles."},
    {Table::Extra, 310, "l'image %1 est hors du dossier de la collection et n'a pas été copiée"},
    {Table::Extra, 311, "trop grande : %1 × %2 pixels, plus de %3 millions"},
    {Table::Extra, 312, "sa photo %1 est hors du dossier du programme et n'est pas publiée"},
    {Table::Extra, 313, "L'archive contient plus de %1 fichiers : rien n'en a été extrait."},
    {Table::Extra, 400, "Licence %1"},
};

}  // namespace

// Returns the whole table as a read-only view without copying it. The span points at the constexpr
// array, which has static storage, so the view stays valid for the whole run. Every call gives the
// same entries in the same order, grouped as ToolTip, Message, Caption, Menu, then Extra. The view
// is never empty, and its length comes from the array's type, so adding or removing an entry in
// kTexts needs no change here.
std::span<const LanguageText> frenchTexts()
{
    // The array converts to a span of dynamic extent that records its element count. Because of
    // the gaps in the numbering, a position in this span does not give an entry's number: the
    // Caption entry at index 2 is number 2, but the next one is number 6.
    return kTexts;
}

}  // namespace pochetto::i18n
