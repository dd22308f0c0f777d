#pragma once
// The print system's library, libcups, loaded on the first print rather than
// linked: the program starts without it and without what it brings along (TLS,
// Kerberos, the network service discovery).

#include <cups/cups.h>

namespace sueldara::ui {

// The functions printing calls, by their own names.
struct CupsLibrary {
    decltype(&::httpConnect2) httpConnect2;
    decltype(&::httpSetTimeout) httpSetTimeout;
    decltype(&::httpClose) httpClose;
    decltype(&::cupsServer) cupsServer;
    decltype(&::ippPort) ippPort;
    decltype(&::cupsEncryption) cupsEncryption;
    decltype(&::cupsGetNamedDest) cupsGetNamedDest;
    decltype(&::cupsFreeDests) cupsFreeDests;
    decltype(&::cupsGetOption) cupsGetOption;
    decltype(&::cupsCopyDestInfo) cupsCopyDestInfo;
    decltype(&::cupsFreeDestInfo) cupsFreeDestInfo;
    decltype(&::cupsGetDestMediaDefault) cupsGetDestMediaDefault;
    decltype(&::cupsPrintFile2) cupsPrintFile2;
};

// The library, loaded on the first call from any thread; nullptr when it is
// not installed or lacks one of the functions (no print system to print on).
const CupsLibrary* cupsLibrary();

}  // namespace sueldara::ui
