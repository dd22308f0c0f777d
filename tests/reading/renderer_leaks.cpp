// The leak checker's known leaks of the processes that draw PDF pages:
// fontconfig keeps its configuration for the life of the process once the
// renderer has asked it for a font. Read only under the sanitizers.

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
