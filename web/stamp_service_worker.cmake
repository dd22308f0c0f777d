# Writes site/sw.js from its template with SITE_VERSION, the first twelve
# digits of a SHA-256 of the page's other files: -DSITE=... -DTEMPLATE=...
set(all "")
foreach(f index.html app.js style.css manifest.webmanifest icono.svg sueldara.js sueldara.wasm)
  file(SHA256 ${SITE}/${f} digest)
  string(APPEND all "${digest}")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 12 SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
