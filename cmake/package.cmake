# The Debian package, built with `cpack -G DEB` in the build folder.
# Its dependencies on the Qt and C++ libraries come from dpkg-shlibdeps; the
# rest are what the program loads at run time without linking it.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sueldara)
set(CPACK_PACKAGE_VENDOR "Equipo Sueldara")
set(CPACK_PACKAGE_CONTACT "Equipo Sueldara <equipo@sueldara.example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculadora del recibo de haberes docente")
# The long description goes into the control file line by line, as written.
set(CPACK_PACKAGE_DESCRIPTION "\
Sueldara calcula el recibo de haberes mensual de un docente según la escala
salarial docente provincial vigente desde octubre de 2008: un cargo del
catálogo de 311 cargos u horas cátedra de nivel medio o superior, con
antigüedad, zona, incentivo, transporte, inasistencias, asignaciones
familiares y descuentos. Muestra cada línea del recibo, los totales y el
líquido a pagar, y lo imprime.

Incluye sueldara-recibo, una herramienta de línea de órdenes que calcula
recibos por lotes a partir de solicitudes JSON.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/" "/\\\\.git/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${SUELDARA_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Equipo Sueldara <equipo@sueldara.example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Liberation Sans is the font every window asks for by name. Qt's own dialogs
# and message boxes ask for sans-serif, which fontconfig gives to DejaVu Sans;
# with Liberation alone it would be Liberation Mono. The platform plugins, the
# SVG plugins that draw the program's icon and Qt's own Spanish texts are
# loaded, not linked; so is libcups, on the first print.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libcups2, fonts-liberation, fonts-dejavu-core, libqt6svg6, qt6-qpa-plugins, qt6-translations-l10n")
# Without it Qt runs through XWayland on a Wayland desktop, which works too.
# Without the Spanish OCR data the paid receipt reader reads a PDF's own text
# and says that scans and photos need it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, tesseract-ocr-spa")

include(CPack)
