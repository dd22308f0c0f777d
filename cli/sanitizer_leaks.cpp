// Built into the tool only under the sanitizers: the leak checker's known
// leak of a process that draws PDF pages (--leer-recibo, through the reader
// module). fontconfig keeps its configuration for the life of the process once
// the renderer has asked it for a font.

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
