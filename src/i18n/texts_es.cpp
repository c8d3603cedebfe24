// Spanish interface texts.
#include "i18n/language_tables.h"

namespace pochetto::i18n {

namespace {

// The entries use the same tables and numbers as the English array, so Caption 44 is the print
// label and Extra 25 the command-line help in both languages. The gaps are the same too: ToolTip 1
// and 2 and Caption 39 have no entry. Placeholders %1, %2 and the {domain} and {site} tokens are
// part of the text and are matched by number. Extra 100 reads "desde %2: %1", with %2 first.
// Adjacent string literals, as in Extra 25 and Extra 3, are joined into one string when the
// program is compiled.
constexpr LanguageText kTexts[] = {
    {Table::ToolTip, 0, "Hacer click aqui para modificar la imagen"},  // photo buttons of the covers
    {Table::ToolTip, 3, "Visite el sitio web de Pochetto"},
    {Table::ToolTip, 4, "Descubra las novedades de Pochetto"},  // picture of the about box
    {Table::ToolTip, 5, "Descargar más texturas ..."},
    {Table::ToolTip, 6, "Cerrar"},
    {Table::ToolTip, 7, "Minimizar"},
    {Table::ToolTip, 8, "Anterior"},
    {Table::ToolTip, 9, "Siguiente"},

    {Table::Message, 0, "¡La impresión se ha iniciado!"},
    {Table::Message, 1, "Cerrando el programa ..."},
    {Table::Message, 2, " Cargando la lista de películas de {domain} ... "},          // main window title
    {Table::Message, 3, "Quiere Vd. realmente suprimir la ficha de la película : "},  // + film name + " ?"
    {Table::Message, 6, "Conectando ..."},
    {Table::Message, 7, "¡Vuelva a intentarlo más tarde! "},
    {Table::Message, 8, "La descarga del fichero "},  // + file name + message 9
    {Table::Message, 9, ".Zip ha sido errónea !!!  "},
    {Table::Message, 10, "Descarga terminada ..."},
    {Table::Message, 11, " descarga de ... "},  // + file name + message 12
    {Table::Message, 12, "' terminada ..."},
    {Table::Message, 13, "Descompresión de "},  // + file name + message 14
    {Table::Message, 14, " Ha sido errónea !!!"},
    {Table::Message, 15, "Iniciando la descarga ..."},
    {Table::Message, 16, "La actualización de la lista ha fallado !!!  "},
    {Table::Message, 17, "Iniciando la descompresión ..."},
    {Table::Message, 18, " Recargando la lista ..."},
    {Table::Message, 19, " carga del fichero Movies.txt terminada ..."},
    {Table::Message, 20, "Buscar ficheros .ZIP (de {domain})"},  // open dialog title
    {Table::Message, 21, "Introduzca primero un título de película"},
    {Table::Message, 22, "¿Desea guardar el fichero "},  // + title + ".FILM ?"

    {Table::Caption, 0, " Acerca de Pochetto"},
    {Table::Caption, 1, "Programa para imprimir carátulas de películas. "},
    {Table::Caption, 2, "Con la posibilidad de descargar fichas directamente de {site}. "},
    {Table::Caption, 6, "Color"},  // option page tabs, 6 to 9
    {Table::Caption, 7, "Texturas"},
    {Table::Caption, 8, "Dimensiones"},
    {Table::Caption, 9, "Varios ..."},
    {Table::Caption, 10, " Impresora, proxy de Internet ... "},
    {Table::Caption, 11, " Impresora "},
    {Table::Caption, 12, "Impresora predeterminada"},
    {Table::Caption, 13, "Margen horizontal"},
    {Table::Caption, 14, "Margen vertical"},
    {Table::Caption, 15, "       Configurar"},  // opens the printer list
    {Table::Caption, 16, " Información del proxy "},
    {Table::Caption, 17, " Usar proxy"},
    {Table::Caption, 18, " Usuario: "},
    {Table::Caption, 19, " Contraseña: "},
    {Table::Caption, 20, "Dimensiones ... "},
    {Table::Caption, 21, "Usar marcos"},  // outlines round the cover panels, Yes / No
    {Table::Caption, 22, " Texturas para las carátulas "},
    {Table::Caption, 23, " Vista previa "},
    {Table::Caption, 24, "  Aplicar"},  // applies the chosen texture
    {Table::Caption, 25, " Color y fuente de los textos de la carátula "},
    {Table::Caption, 26, " Etiquetas "},  // text groups of the covers: 26, 27, 33
    {Table::Caption, 27, " Título de la película"},
    {Table::Caption, 28, "Cursiva"},
    {Table::Caption, 29, "Color"},
    {Table::Caption, 30, "Negrita"},
    {Table::Caption, 31, " Fuentes "},
    {Table::Caption, 32, " Tamaño "},
    {Table::Caption, 33, " Información de la película"},
    {Table::Caption, 34, " Lista de impresoras"},
    {Table::Caption, 35, "    Confirmar"},  // printer list, field editor, language chooser
    {Table::Caption, 36, "       Guardar"},
    {Table::Caption, 37, "¿Desea salir de Pochetto?"},
    {Table::Caption, 38, "Carátula"},  // navigation column: 38, 40, 41, 42, 67, 76, 77
    {Table::Caption, 40, "Opciones"},
    {Table::Caption, 41, "Acerca de"},
    {Table::Caption, 42, "Ayuda"},
    {Table::Caption, 43, "Imprima sus carátulas de vídeo con facilidad"},
    {Table::Caption, 44, "         &Imprimir"},
    {Table::Caption, 45, "Imagen trasera"},        // the back shows a picture instead of the fields
    {Table::Caption, 46, "Conservar los marcos"},  // the VCD back keeps its two spine strips
    {Table::Caption, 47, "Lista completa"},
    {Table::Caption, 48, "Fichas descargadas"},
    {Table::Caption, 49, "      &Buscar"},
    {Table::Caption, 50, "      Actualizar &lista Moviecovers"},
    {Table::Caption, 51, "Buscar ficheros .FILM"},  // open dialog title
    {Table::Caption, 52, "Sí"},
    {Table::Caption, 53, "No"},
    {Table::Caption, 54, "Director(es)"},  // field labels of the backs, 54 to 61
    {Table::Caption, 55, "Actor(es)"},
    {Table::Caption, 56, "Género"},
    {Table::Caption, 57, "País"},
    {Table::Caption, 58, "Sinopsis"},
    {Table::Caption, 59, "Duración"},
    {Table::Caption, 60, "Año"},
    {Table::Caption, 61, "Distrib."},
    {Table::Caption, 62, " Modificación"},
    {Table::Caption, 63, " Versión Española "},
    {Table::Caption, 64, " Versión Francesa"},
    {Table::Caption, 65, " Versión Inglesa"},
    {Table::Caption, 66, " Lenguas"},
    {Table::Caption, 67, "Web"},
    {Table::Caption, 68, "      &Buscar"},  // web links page: 68, 69, 70
    {Table::Caption, 69, "       &Añadir"},
    {Table::Caption, 70, "       &Eliminar"},
    {Table::Caption, 71, " Versión Neerlandesa"},
    {Table::Caption, 72, "    Detalles "},  // printer properties
    {Table::Caption, 73, "2 imágenes"},
    {Table::Caption, 74, "Título arriba"},  // title strips of the VHS front
    {Table::Caption, 75, "Título abajo"},
    {Table::Caption, 76, "MovieCovers"},
    {Table::Caption, 77, "Movies"},

    {Table::Menu, 0, "Ver la carátula de formato DVD"},
    {Table::Menu, 1, "Ver la carátula de formato VHS"},
    {Table::Menu, 2, "Ver la carátula de formato DIVX - VCD"},
    {Table::Menu, 3, "Suprimir una ficha"},
    {Table::Menu, 4, "Descargar una ficha de {domain}"},
    {Table::Menu, 5, "Recuperar un fichero ZIP de {domain} (sin conexión)"},  // archive from disk
    {Table::Menu, 6, "Importar un fichero FILM"},                             // film file from disk
    {Table::Menu, 7, "Modificar la información de la película"},
    {Table::Menu, 8, "Cargar la información de la película"},

    {Table::Extra, 0,
     "El título «%1» no puede usarse como nombre de fichero: no debe contener «/», «\\» ni caracteres "
     "de control, y no puede ser «.» ni «..». No se ha escrito ningún fichero."},
    {Table::Extra, 1,
     "La ficha de la película %1 no se ha podido guardar: %2\nEl fichero anterior no se ha modificado."},
    {Table::Extra, 2,
     "Estos caracteres no pueden guardarse en la ficha de la película y se sustituirán por «?»: %1\n"
     "¿Guardar de todos modos?"},
    {Table::Extra, 3,
     "El servidor no ha respondido durante %1 segundos: se ha interrumpido la "
     "transferencia."},
    {Table::Extra, 4, "El servidor ha enviado más de %1 bytes: se ha detenido la transferencia."},
    {Table::Extra, 5,
     "No hay ninguna impresora disponible: instale una, o elija la impresora «PDF» en %1 > %2 > %3 para "
     "guardar la carátula en un fichero PDF."},
    {Table::Extra, 6, "No se ha podido imprimir la carátula: %1"},
    {Table::Extra, 7, "No se ha podido guardar la imagen de la carátula en %1."},
    {Table::Extra, 8,
     "El proxy ha rechazado la conexión: en %1 > %2, compruebe que se usa el proxy y que su nombre de "
     "usuario y su contraseña son correctos."},
    {Table::Extra, 9, "No se puede leer la imagen %1: las carátulas conservan su textura."},
    {Table::Extra, 10, "No se ha podido proteger la contraseña del proxy, por lo que no se ha guardado."},
    {Table::Extra, 11, "El fichero %1 no se ha podido leer como imagen.\nSe conserva la imagen anterior."},
    {Table::Extra, 12,
     "Ningún programa de este sistema ha podido abrir el fichero:\n%1\nÁbralo con el programa que prefiera."},
    {Table::Extra, 13, "No se ha podido leer la ficha de la película %1: %2"},
    {Table::Extra, 14, "%1\nNo se ha podido leer esta imagen: %2"},
    {Table::Extra, 15, "Marcas de corte"},
    {Table::Extra, 16, "Calibrar..."},
    {Table::Extra, 17, "Longitud de la regla horizontal (150 mm) medida en el papel, en mm:"},
    {Table::Extra, 18, "Longitud de la regla vertical (150 mm) medida en el papel, en mm:"},
    {Table::Extra, 19,
     "Introduzca dos longitudes entre 100 y 200 mm, medidas en la página de prueba.\nLa calibración no se ha "
     "modificado."},
    {Table::Extra, 20,
     "La impresora %1 está calibrada: sus impresiones se escalarán un %2 % a lo ancho y un %3 % a lo alto."},
    {Table::Extra, 21, "Clic derecho: Vista previa"},
    {Table::Extra, 22, "Impresa a %1 puntos por pulgada: la foto puede salir borrosa."},
    {Table::Extra, 23,
     "Una foto de esta carátula se imprime a solo %1 puntos por pulgada: puede salir borrosa."},
    {Table::Extra, 24, "Calibración"},
    {Table::Extra, 25,
     "pochetto - carátulas para cajas de vídeo (VHS, DVD, VCD-DIVX)\n"
     "\n"
     "Uso:\n"
     "  pochetto [OPTIONS]                abre la ventana\n"
     "  pochetto [OPTIONS] COMMAND ...    ejecuta una orden, sin la ventana\n"
     "  pochetto --help | -h              esta ayuda, en el idioma de la interfaz\n"
     "  pochetto --version                la versión\n"
     "\n"
     "Opciones:\n"
     "  --data-dir DIR     la carpeta del programa: fichas, fotos, texturas, ZIP\n"
     "  --settings FILE    el fichero de configuración\n"
     "\n"
     "Órdenes:\n"
     "  film list\n"
     "      las fichas de movies/, un nombre por línea; los caracteres de control\n"
     "      de los nombres salen escapados (\\n, \\t, \\xHH, y \\\\ para una barra\n"
     "      invertida)\n"
     "  film show NAME\n"
     "      la ficha tal como el programa la lee, en JSON\n"
     "  export NAME --format FORMAT --output FILE.png|FILE.bmp|FILE.pdf\n"
     "         [--back-image] [--keep-frames]\n"
     "      la carátula tal como la muestra la ventana (.png, .bmp), o impresa a\n"
     "      su tamaño real en A4 (.pdf)\n"
     "  export NAME... | --all --format FORMAT --output FILE.pdf\n"
     "         [--back-image] [--keep-frames]\n"
     "      varias películas, o toda la biblioteca en el orden de la lista, una\n"
     "      carátula por página; el progreso en la salida de errores a partir de\n"
     "      seis películas\n"
     "  print NAME --format FORMAT [--printer NAME] [--paper NAME]\n"
     "        [--back-image] [--keep-frames]\n"
     "      la carátula a su tamaño real en la impresora NAME (si no, la elegida\n"
     "      en la ventana, si no, la predeterminada del sistema), en su papel\n"
     "      NAME (si no, el elegido en la ventana, si no, el predeterminado); una\n"
     "      carátula mayor que el área imprimible se centra y se indican los\n"
     "      bordes perdidos\n"
     "  printers\n"
     "      las impresoras, cada una con sus papeles y lo que se puede imprimir\n"
     "  unzip ARCHIVE [--yes|--no] [--password TEXT]\n"
     "      un archivo ZIP de película en movies/\n"
     "  catalogue list [--downloaded]\n"
     "      el catálogo de movies.txt (o sus películas descargadas): icono, clave\n"
     "      y nombre, separados por tabuladores, en UTF-8\n"
     "  catalogue search TEXT [--downloaded]\n"
     "      las entradas cuyo nombre contiene TEXT, en la misma forma\n"
     "  catalogue update\n"
     "      un nuevo movies.txt del servicio de catálogo, en la dirección del\n"
     "      ajuste Sites / Catalogue (en la ventana: Opciones > Sitios)\n"
     "  catalogue download NAME\n"
     "      la película de nombre NAME en el catálogo en movies/, su foto en\n"
     "      covers/, su archivo ZIP en ZIP/\n"
     "  catalogue publish DIR [NAME...]\n"
     "      la biblioteca (o las películas nombradas) como catálogo en DIR:\n"
     "      DATA/movies.zip y getzip.html/NAME.zip para cada película; un\n"
     "      servidor web que sirva DIR es entonces un sitio de catálogo para otro\n"
     "      Pochetto, una vez su dirección en el ajuste Sites / Catalogue de este\n"
     "  import-zip FILE [--yes|--no] [--password TEXT]\n"
     "      un archivo ZIP de película tomado del disco, guardado de igual modo\n"
     "  import-film FILE [--yes|--no]\n"
     "      una ficha tomada del disco, copiada en movies/\n"
     "  import-collection FILE [--yes|--no] [--dry-run]\n"
     "      una colección de películas de Tellico, GCstar o Griffith, o una lista\n"
     "      CSV con fila de encabezado: una ficha por entrada, su imagen en\n"
     "      covers/, y el resumen de lo importado y lo descartado; --dry-run no\n"
     "      escribe nada\n"
     "  capture URL [--title TEXT] [--yes|--no]\n"
     "      una página de película (DVDScore, CineAction, o cualquier página que\n"
     "      describa su película como Movie de schema.org o video.movie de\n"
     "      OpenGraph), leída como lo hace el botón de captura de la ventana de\n"
     "      socios: sus campos en JSON en la salida estándar, y luego su ficha y\n"
     "      su foto de carátula\n"
     "\n"
     "FORMAT es dvd, vhs, vcd, bluray, cd (caja: portada y trasera) o disc\n"
     "(etiqueta del disco).\n"
     "\n"
     "--yes o --no responde si se reemplaza un fichero existente; sin ninguno de\n"
     "los dos, no se reemplaza ninguno. Las órdenes toman todas las demás\n"
     "opciones (idioma, estilos de texto, textura, marcos, tamaños) de la\n"
     "configuración, como la ventana.\n"
     "\n"
     "Estado de salida: 0 hecho, 1 fallo (una línea en la salida de errores),\n"
     "2 error de uso.\n"
     "\n"
     "Ficheros:\n"
     "  carpeta del programa\n"
     "                    --data-dir, si no $POCHETTO_HOME, si no la carpeta del\n"
     "                    propio programa si se puede escribir en ella y no está\n"
     "                    instalado, si no ~/.local/share/Pochetto/Pochetto\n"
     "  configuración     --settings, si no $POCHETTO_SETTINGS, si no\n"
     "                    ~/.config/Pochetto/Pochetto.ini\n"},
    {Table::Extra, 26, "No se ha podido escribir el fichero %1:\n%2"},
    {Table::Extra, 27,
     "No se pueden guardar los ajustes en %1:\n%2. El programa funciona, pero sus ajustes no se "
     "conservarán."},
    {Table::Extra, 28,
     "No se puede guardar nada en la carpeta del programa %1:\n%2. Allí no se podrán escribir fichas, "
     "fotos ni listas."},
    {Table::Extra, 29,
     "El fichero de ajustes %1 no es un fichero normal (es una tubería, un dispositivo, un socket o una "
     "carpeta): no se lee, el programa funciona con sus ajustes predeterminados y no escribe nada en él."},
    {Table::Extra, 30,
     "El fichero de ajustes %1 ocupa más de %2 MiB: no se lee, el programa funciona con sus ajustes "
     "predeterminados y deja el fichero como está."},
    {Table::Extra, 31, "La transferencia ha durado más de %1 segundos: se ha interrumpido."},
    {Table::Extra, 32,
     "No se puede leer la contraseña del proxy guardada en los ajustes (se modificó fuera del programa, "
     "o su clave %1 falta o no es la clave con la que se guardó), así que no se ha enviado al proxy. "
     "Vuelva a escribirla en %2 > %3."},
    // Refused files, and why an update or a download failed.
    {Table::Extra, 33, "El fichero del catálogo %1 no se puede leer: %2"},
    {Table::Extra, 34, "no es un fichero normal (es una carpeta, una tubería, un dispositivo o un socket)"},
    {Table::Extra, 35, "más de %1 MiB"},
    {Table::Extra, 36, "El fichero no es un archivo ZIP."},
    {Table::Extra, 37, "El archivo está dañado o incompleto."},
    {Table::Extra, 38, "%1 ha sido rechazado en el archivo: %2"},
    {Table::Extra, 39, "es un enlace o un fichero especial, o su nombre no está permitido aquí"},
    {Table::Extra, 40,
     "está cifrado o comprimido de un modo que no se puede leer, o la contraseña falta o es incorrecta"},
    {Table::Extra, 41, "El archivo no contiene movies.txt."},
    {Table::Extra, 42, "El servidor solo ha enviado %1 bytes, demasiado pocos para un archivo."},
    {Table::Extra, 43, "El archivo %1 ya existe \r¿Desea reemplazarlo?"},
    {Table::Extra, 44, "El archivo %1 se ha creado correctamente."},
    {Table::Extra, 45, "¡Introduzca primero el título!"},
    {Table::Extra, 46,
     "Otra copia de Pochetto está escribiendo en la carpeta %1 (tiene el fichero de bloqueo %2).\nVuelva a "
     "intentarlo cuando haya terminado."},
    // Leaving a cover with unsaved changes; where the PDF printer wrote; the empty cover's hint
    // line; the export button's tool tip.
    {Table::Extra, 47,
     "La carátula «%1» tiene cambios que no están guardados en su ficha.\n¿Desea guardarlos?"},
    {Table::Extra, 48,
     "Esta carátula tiene cambios que no están guardados en ninguna ficha.\n¿Desea guardarlos?"},
    {Table::Extra, 49, "La carátula se ha guardado en el fichero:\n%1"},
    {Table::Extra, 50,
     "Clic derecho en la carátula: cargar una película (Ctrl+O)   ·   Clic en un campo: modificarlo   ·   "
     "Ctrl+S: guardar la ficha"},
    {Table::Extra, 51, "Guardar la carátula como imagen"},
    {Table::Extra, 52, "%1: %2"},
    {Table::Extra, 53, "Ningún navegador web pudo abrir la dirección:\n%1\nEscríbala en su navegador."},
    {Table::Extra, 54, "No hay ninguna dirección web configurada para este enlace (ajuste %1)."},
    {Table::Extra, 55,
     "La impresora «PDF» no tiene ajustes: guarda la carátula en una página A4 apaisada en el "
     "archivo PDF que usted elige al imprimir."},
    {Table::Extra, 56,
     "No hay ninguna impresora instalada elegida: elija una en la lista para ver sus ajustes."},
    // First start, empty pages, failed transfers and pages.
    {Table::Extra, 57, "Cambiar el idioma (Langue, Language, Taal)"},
    {Table::Extra, 58, "La lista de películas de {domain} todavía no se ha descargado."},
    {Table::Extra, 59, "La lista de películas de {domain} no contiene ninguna película."},
    {Table::Extra, 60,
     "Descárguela para elegir entre sus películas, o importe un fichero ZIP o un fichero FILM que ya tenga."},
    {Table::Extra, 61, "Descargar la lista"},
    {Table::Extra, 62,
     "Todavía no hay ninguna película descargada. En la «%1», haga clic con el botón derecho en una película "
     "para descargarla, o importe un fichero ZIP o un fichero FILM."},
    {Table::Extra, 63, "Ninguna película contiene «%1»."},
    {Table::Extra, 64,
     "Compruebe la conexión a Internet y, si usa un proxy,\nsu configuración en %1 > %2; luego vuelva a "
     "intentarlo."},
    {Table::Extra, 65,
     "El servicio {domain} no ha enviado lo que se esperaba:\nvuelva a intentarlo más tarde."},
    {Table::Extra, 66,
     "Libere espacio en el disco o compruebe que se puede escribir en esta carpeta,\ny vuelva a intentarlo."},
    {Table::Extra, 67, "No se ha podido mostrar esta página"},
    {Table::Extra, 68, "El sitio ha rechazado la conexión."},
    {Table::Extra, 69, "Ningún sitio tiene este nombre."},
    {Table::Extra, 70, "El sitio no ha respondido a tiempo."},
    {Table::Extra, 71, "Este ordenador no está conectado a Internet."},
    {Table::Extra, 72, "La conexión no es segura: no se ha aceptado el certificado del sitio."},
    {Table::Extra, 73, "Compruebe la dirección y la conexión a Internet, y vuelva a intentarlo."},
    {Table::Extra, 74, "Reintentar"},
    {Table::Extra, 75, "Importar un fichero ZIP..."},
    {Table::Extra, 76, "Importar un fichero FILM..."},
    {Table::Extra, 77, "Dirección de una página de película"},
    {Table::Extra, 78,
     "Escriba la dirección de una página de película y pulse Intro: el botón Recuperar aparece en las "
     "páginas que describen una película."},
    {Table::Extra, 79, "      Re&cuperar"},
    {Table::Extra, 80, "Crear la ficha de la película que describe esta página"},
    {Table::Extra, 81, "No hay ninguna ficha de película %1 en la biblioteca."},
    {Table::Extra, 82, "%1 no se ha publicado: %2"},
    {Table::Extra, 83,
     "su nombre no puede escribirse en un catálogo (un carácter fuera de Windows-1252, o un nombre que el "
     "catálogo leería de otro modo)"},
    {Table::Extra, 84, "otra película ya tiene este nombre en el catálogo"},
    {Table::Extra, 85, "%1 se ha publicado sin su foto: %2"},
    {Table::Extra, 86, "%1 películas publicadas en %2."},
    {Table::Extra, 87,
     "%1: la carátula necesita %2 x %3 mm, pero el papel de la impresora %4 (%5) solo mide %6 x %7 mm."},
    {Table::Extra, 88, "Caja de CD"},
    {Table::Extra, 89, "Etiqueta CD"},
    {Table::Extra, 90, "  %1 * %2 (caja %3 mm)"},
    {Table::Extra, 91, "Importar una colección (Tellico, GCstar, Griffith, CSV)..."},
    {Table::Extra, 92, "el archivo de la imagen no se encuentra"},
    {Table::Extra, 93, "La colección %1 no se puede leer: %2"},
    {Table::Extra, 94, "es una colección de otro tipo (%1), no de películas; no se ha importado nada"},
    {Table::Extra, 95,
     "no es una colección que Pochetto sepa leer: un archivo de Tellico, GCstar o Griffith, o una lista CSV "
     "cuya fila de encabezado nombre una columna Title o Titre"},
    {Table::Extra, 96, "el archivo está dañado cerca de la línea %1"},
    {Table::Extra, 97, "más de %1 fichas"},
    {Table::Extra, 98, "la imagen está en la web y no se descarga"},
    {Table::Extra, 99,
     "Películas de esta colección que ya están en la biblioteca: %1 (%2).\n¿Reemplazarlas? No las conserva e "
     "importa las demás."},
    {Table::Extra, 100, "Películas importadas desde %2: %1."},
    {Table::Extra, 101, "Películas que se importarían desde %2: %1 (prueba: no se ha escrito nada)."},
    {Table::Extra, 102, "Fichas no importadas: %1"},
    {Table::Extra, 103, "sin título"},
    {Table::Extra, 104, "el título no puede servir de nombre de archivo"},
    {Table::Extra, 105, "mismo título que una ficha anterior"},
    {Table::Extra, 106, "ya está en la biblioteca, conservada"},
    {Table::Extra, 107, "no escrita: %1"},
    {Table::Extra, 108, "  %1: imagen no incluida (%2)"},
    {Table::Extra, 109, "Importando la colección: %1 de %2"},
    {Table::Extra, 110, "no es una imagen que Pochetto sepa leer"},
    {Table::Extra, 111, "Papeles de esta impresora que la contienen: %1."},
    {Table::Extra, 112,
     "Ningún papel de esta impresora la contiene: elija un formato más pequeño u otra impresora."},
    {Table::Extra, 113,
     "%1 no puede imprimir los bordes de la carátula en %2: se pierden %3 mm a la izquierda, %4 mm arriba, "
     "%5 mm a la derecha y %6 mm abajo."},
    {Table::Extra, 114, "Impresa sin bordes, en %1."},
    {Table::Extra, 115, "%1 no tiene ningún papel llamado \"%2\". Sus papeles: %3."},
    {Table::Extra, 116, "%1 no aceptó la impresión: %2"},
    {Table::Extra, 117, "%1 (impresora predeterminada)"},
    {Table::Extra, 118, "  papel predeterminado: %1"},
    {Table::Extra, 119, "  %1 (%2): %3 x %4 mm, imprimible %5 x %6 mm"},
    {Table::Extra, 120, "  bandejas: %1"},
    {Table::Extra, 121, "No hay ninguna impresora instalada."},
    {Table::Extra, 122, "Papel:"},
    {Table::Extra, 123, "Bandeja:"},
    {Table::Extra, 124, "Rayado: lo que %1 no puede imprimir en %2."},
    {Table::Extra, 125, "a elección de la impresora"},
    {Table::Extra, 126, "Dirección web"},
    {Table::Extra, 127, "Anterior"},
    {Table::Extra, 128, "Siguiente"},
    {Table::Extra, 129, "Visitar el sitio "},
    {Table::Extra, 130, "Recuperar"},
    {Table::Extra, 131, "Recuperar la película mostrada"},
    {Table::Extra, 132, "      Crear"},
    {Table::Extra, 133, "Crear la ficha de la película"},
    {Table::Extra, 134, "      Volver"},
    {Table::Extra, 135, "Volver al sitio"},
    {Table::Extra, 136, "Título"},
    {Table::Extra, 137, "Título original"},
    {Table::Extra, 138, "Actores"},
    {Table::Extra, 139, "Directores"},
    {Table::Extra, 140, "País"},
    {Table::Extra, 141, "Duración"},
    {Table::Extra, 142, "Año"},
    {Table::Extra, 143, "Género"},
    {Table::Extra, 144, "Distribuidora"},
    {Table::Extra, 145, "Ejemplo"},
    {Table::Extra, 146, "Leyendo los datos de la película."},
    {Table::Extra, 147, "Imagen recuperada ..."},
    {Table::Extra, 148, "Descompresión correcta"},
    {Table::Extra, 149, "Versión %1"},
    {Table::Extra, 150, "La lista de películas está al día. Películas en la lista: %1."},
    {Table::Extra, 151, "La ficha %1 está descargada."},
    {Table::Extra, 152, "Películas importadas sin su imagen: %1"},
    {Table::Extra, 153, "Columnas no usadas: %1"},
    // The sites page of the options, and the last line of catalogue publish.
    {Table::Extra, 200, "Sitios"},
    {Table::Extra, 201, " Direcciones de los sitios "},
    {Table::Extra, 202, "Catálogo de fichas"},
    {Table::Extra, 203, "Sitio asociado %1"},
    {Table::Extra, 204, "Comprobar"},
    {Table::Extra, 205, "Comprobar que el sitio responde en esta dirección"},
    {Table::Extra, 206, "Ajuste %1. Vacío: la dirección de origen, %2."},
    {Table::Extra, 207,
     "Una dirección vaciada vuelve a la de origen. Para leer el catálogo publicado por otro Pochetto "
     "(pochetto catalogue publish), escriba la dirección del servidor web que sirve su carpeta, por ejemplo "
     "http://192.168.1.20:8000."},
    {Table::Extra, 208, "Comprobando %1 ..."},
    {Table::Extra, 209, "%1 responde."},
    {Table::Extra, 210, "%1 responde: el catálogo está ahí."},
    {Table::Extra, 211, "%1 responde, pero no ofrece ningún catálogo (no hay archivo DATA/movies.zip)."},
    {Table::Extra, 212, "%1 no responde:\n%2"},
    {Table::Extra, 213,
     "«%1» no es una dirección de sitio: http:// o https://, el nombre del sitio y, si hace falta, un puerto "
     "y una carpeta (por ejemplo https://www.ejemplo.es o http://192.168.1.20:8000). La dirección guardada "
     "sigue siendo %2."},
    {Table::Extra, 214,
     "Para leerlo desde otro Pochetto, sirva esta carpeta con un servidor web (por ejemplo, en esta carpeta: "
     "python3 -m http.server 8000) y escriba su dirección (por ejemplo http://ESTA-MAQUINA:8000) en %1, o "
     "póngala en el ajuste %2."},
    {Table::Extra, 300, "La ficha de la película %1 no se ha podido guardar: %2"},
    {Table::Extra, 301, "La página tiene más de %1 MiB: no se ha leído."},
    {Table::Extra, 302,
     "Otra copia de Pochetto está escribiendo en la carpeta %1 (tiene el fichero de bloqueo %2): esperando a "
     "que termine."},
    {Table::Extra, 303,
     "El fichero de bloqueo %1 no es un fichero normal (una tubería, un dispositivo, una carpeta o un "
     "enlace): no se ha escrito nada. Bórrelo y vuelva a intentarlo."},
    {Table::Extra, 304, "el servidor la ha redirigido a %1, que no se descarga"},
    {Table::Extra, 305, "está en este ordenador o en una red privada, y la página no viene de allí"},
    {Table::Extra, 306, "La foto de la carátula %1 no se ha tomado: %2"},
    {Table::Extra, 307, "la entrada de la línea %1"},
    {Table::Extra, 308,
     "no se ha podido leer nada de ella (campos anidados demasiado hondo, o ningún campo)"},
    {Table::Extra, 309,
     "Esta colección nombra %1 imágenes fuera de su carpeta: %2.\n¿Copiarlas también? No importa las fichas "
     "sin ellas."},
    {Table::Extra, 310, "la imagen %1 está fuera de la carpeta de la colección y no se ha copiado"},
    {Table::Extra, 311, "demasiado grande: %1 × %2 píxeles, más de %3 millones"},
    {Table::Extra, 312, "su foto %1 está fuera de la carpeta del programa y no se publica"},
    {Table::Extra, 313, "El archivo contiene más de %1 ficheros: no se ha extraído nada."},
    {Table::Extra, 400, "Licencia %1"},
};

}  // namespace

// Returns the Spanish table as a read-only span over the static array. The span stays valid for as
// long as the program runs and never owns or copies the entries. The array has internal linkage
// through the unnamed namespace, so the same name kTexts in the English file does not clash with
// it. Each file reaches the rest of the program only through its own function, this one for
// Spanish.
std::span<const LanguageText> spanishTexts()
{
    // The implicit conversion from the array to std::span takes the length from the array's bound.
    // Its element count is therefore whatever the initializer list above holds, and adding an
    // entry needs no change here. Escapes are already resolved in the stored text. "\\" in Extra 0
    // is a single backslash, "\r" in Extra 43 is a carriage return, and "\\xHH" in the help text
    // stays the four visible characters \xHH.
    return kTexts;
}

}  // namespace pochetto::i18n
