#pragma once
// The randomized user's model: what every control must show, kept from the
// actions alone, the names of the controls it acts on, and the texts it types.

#include <QString>

#include <cstddef>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "calc/calculation.h"
#include "catalogue/position_catalogue.h"
#include "ui/receipt_sheet.h"

namespace sueldara::test::random_user {

inline constexpr unsigned kDefaultSeed = 20081001u;

inline QString u8(const char* s) { return QString::fromUtf8(s); }
inline std::string str(const QString& s) { return s.toStdString(); }

inline unsigned long envNumber(const char* name, unsigned long fallback) {
    const QByteArray value = qgetenv(name);
    if (value.isEmpty()) return fallback;
    bool ok = false;
    const unsigned long n = value.toULong(&ok);
    return ok ? n : fallback;
}

inline const char* const kCategories[] = {"cargo", "horasmedio", "horassup"};
inline const char* const kHourBoxes[] = {"numerohorasmed", "numerohorassup", "numhorascod06", "numhorasincen",
                                  "numhorascod113"};
inline const char* const kExtraHours[] = {"Label2", "Label7", "Label6", "numhorascod06", "numhorasincen", "numhorascod113"};
inline const char* const kSummaryCaptions[] = {"codcartit", "puncartit", "puncompbastit", "punproljortit", "punjorcomtit",
                                        "puntardiftit"};
inline const char* const kSummaryValues[] = {"cargoselect",   "codcarval",    "puncarval",   "punproljorval",
                                      "punjorcomval",  "puntardifval", "puncompbasval"};
// The entry window's text boxes the model follows.
inline const char* const kEntryBoxes[] = {"docente",  "numerohorasmed", "numerohorassup", "numhorascod06",
                                   "numhorasincen", "numhorascod113", "Text1", "cantkm", "dinasist",
                                   "cantidadhijos", "cantidadhijosdisc", "porcantig"};
// Pressed-in buttons and check boxes that toggle on a click.
inline const char* const kToggles[] = {"opincentivo", "transporte", "inasist", "hijos",    "hijosdisc", "conyuge",
                                "Iosper",      "Osplad",     "ZELAN",   "APORTEJUB", "cajacomp",  "Ley4035",
                                "Seguro3011"};
// A toggle and the box it shows while ticked ("0" when unticked).
struct ToggleBox {
    const char* toggle;
    const char* box;
    const char* label;  // shown with the box, or nullptr
};
inline const ToggleBox kToggleBoxes[] = {
    {"transporte", "cantkm", "mensajekm"},
    {"inasist", "dinasist", nullptr},
    {"hijos", "cantidadhijos", nullptr},
    {"hijosdisc", "cantidadhijosdisc", nullptr},
};
inline const char* const kDialogValues[] = {"punbas", "compbas", "proljor", "jorcom", "tardif"};

// Controls a click may reach, by window; combo boxes are reached by picks,
// "Salir" and "Imprimir" never.
inline const char* const kEntryClickable[] = {
    "docente",  "cargo",     "horasmedio", "horassup",   "numerohorasmed", "numerohorassup", "numhorascod06",
    "numhorasincen", "numhorascod113", "opincentivo", "Text1", "transporte", "cantkm", "mensajekm", "inasist",
    "dinasist", "hijos", "cantidadhijos", "hijosdisc", "cantidadhijosdisc", "conyuge", "Iosper", "Osplad",
    "ZELAN", "APORTEJUB", "cajacomp", "Ley4035", "Seguro3011", "Option1", "Option2", "Option3", "Option4",
    "Option5", "Option6", "Option7", "Option8", "Option9", "Option10", "Option11", "Option12", "porcantig",
    "Command1", "Label5", "Label9", "Label3", "Label2", "cargoselect", "codcarval", "puncartit", "Picture1",
    "Picture2", "Label8"};
inline const char* const kDialogClickable[] = {"codcargo", "punbas", "compbas", "proljor", "jorcom",  "tardif",
                                        "Command1", "Command2", "Label2", "Label4", "Picture1"};
inline const char* const kReceiptClickable[] = {"Volver", "Text11", "numcargo", "punbasicos", "Text10", "Text12",
                                         "Text1",  "Label3", "carsel",   "docente",    "thaberes"};

// Texts a user might type: mostly numbers a teacher would enter, then every
// kind of junk the readers must refuse. The code box gets mostly codes.
QString junk(std::mt19937& rng, bool codeBox);
// Names a user might type.
QString junkName(std::mt19937& rng);


inline QString rowText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// What every control must show, kept by the test from the actions alone.
struct Model {
    int category = -1;   // 0 cargo, 1 horasmedio, 2 horassup
    int seniority = 0;   // 0 none, 1 to 12
    int zona = -1;
    std::map<std::string, bool> ticked;
    std::map<std::string, QString> entryText;
    bool medShown = false, supShown = false, extrasShown = false, summaryShown = false;
    std::map<std::string, QString> summary;  // the seven value labels

    bool dialogExists = false, dialogShown = false;
    std::map<std::string, QString> dialogText;  // codcargo, the five values, cargox
    std::optional<std::size_t> codeRow, pointsRow;
    bool listoEnabled = true;

    bool errorOpen = false;
    bool messageOpen = false;
    QString messageText;

    bool receiptExists = false, receiptShown = false;
    QString comment;
    bool scrolled = false;
    bool calculated = false;  // a receipt has been calculated at least once
    ReceiptSheet sheet;
};

}  // namespace sueldara::test::random_user
