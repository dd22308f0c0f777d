// sueldara-recibo: computes pay receipts from JSON requests or CSV rows, for batch checks.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ctime>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "cli/batch.h"
#include "cli/paid_reading.h"
#include "requests/csv_output.h"
#include "cli/xlsx_output.h"
#include "reading/reader_loader.h"

#ifndef SUELDARA_VERSION
#define SUELDARA_VERSION "1.0"
#endif

namespace {

using namespace sueldara::batch;

constexpr const char* kProgram = "sueldara-recibo";

struct CommandLine {
    Options options;
    bool listPosts = false;
    std::string path;
    std::string input;  // "json" or "csv"; empty: by the file's name
    std::string output;  // --output: the file of the results; empty: standard output
    std::string paidFile;  // --leer-recibo: a paid receipt to read instead of computing requests
};

// Thrown for a usage error; main() reports it and exits with 2.
struct UsageError {
    std::string message;
};

// A validator whose failure reads as Spanish.
CLI::Validator oneOf(std::vector<std::string> allowed, std::string message) {
    return CLI::Validator(
        [allowed, message](std::string& value) {
            for (const auto& a : allowed) {
                if (value == a) return std::string();
            }
            return message + " (se dio \"" + value + "\")";
        },
        "");
}

void spanishLabels(CLI::App& app) {
    const auto formatter = app.get_formatter();
    formatter->label("Usage", "Uso");
    formatter->label("OPTIONS", "OPCIONES");
    formatter->label("Options", "Opciones");
    formatter->label("Positionals", "Argumentos");
    formatter->label("TEXT", "TEXTO");
    formatter->label("REQUIRED", "OBLIGATORIO");
    formatter->label("Excludes", "Excluye");
    formatter->label("Needs", "Requiere");
    formatter->column_width(34);
}

// The message of a parse error, in Spanish.
std::string usageMessage(const CLI::ParseError& e) {
    const std::string what = e.what();
    const std::string name = what.substr(0, what.find(':'));
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) return "falta el valor de la opción " + name;
    if (dynamic_cast<const CLI::ValidationError*>(&e)) return what;  // "--opción: " and the validator's text
    if (dynamic_cast<const CLI::ExcludesError*>(&e)) return "--list-posts no lleva archivo de solicitudes";
    if (dynamic_cast<const CLI::ConversionError*>(&e)) return "valor no válido: " + what;
    return "argumentos no válidos (" + what + ")";
}

// Reads the command line; returns an exit status when the program has
// nothing more to do (help, version).
std::optional<int> parseCommandLine(int argc, char** argv, CommandLine& cl) {
    CLI::App app{"Calcula recibos de haberes a partir de solicitudes JSON: una por línea (JSON Lines) o un\n"
                 "documento JSON, o las filas de una planilla CSV, leídas del ARCHIVO o de la entrada\n"
                 "estándar. Escribe un resultado por solicitud.",
                 kProgram};
    spanishLabels(app);
    app.option_defaults()->group("Opciones");
    app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    app.set_version_flag("--version", std::string(kProgram) + " " + SUELDARA_VERSION, "Muestra la versión y termina");
    app.allow_extras();
    app.footer("Sale con 0 cuando todas las solicitudes se calcularon, 1 cuando alguna falló\n"
               "(con --leer-recibo, cuando el archivo no tiene un recibo legible) y 2 ante un error de uso.");

    // One option a line: a new option is one more add_option or add_flag.
    std::string format = "json";
    std::string separator = ",";
    app.add_option("--format", format,
                   "Formato de los resultados: json (JSON Lines), text (recibo legible), csv (planilla)\n"
                   "o xlsx (libro de planilla; a un archivo o a una tubería, no a la terminal)")
        ->check(oneOf({"json", "text", "csv", "xlsx"}, "el formato debe ser json, text, csv o xlsx"))
        ->type_name("json|text|csv|xlsx")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
        ->capture_default_str();
    app.add_option("--decimal-separator", separator, "Separador decimal de los números: , o .")
        ->check(oneOf({",", "."}, "el separador decimal debe ser , o ."))
        ->type_name(",|.")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
        ->capture_default_str();
    app.add_flag("--explain", cl.options.explain,
                 "Agrega a cada línea y total cómo se calculó (en text, la frase bajo su línea)");
    app.add_option("--input", cl.input,
                   "Formato de las solicitudes: json o csv; sin la opción, csv si el archivo termina en .csv")
        ->check(oneOf({"json", "csv"}, "la entrada debe ser json o csv"))
        ->type_name("json|csv")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_option("--output", cl.output, "Escribe los resultados en el ARCHIVO en lugar de la salida estándar")
        ->type_name("ARCHIVO")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    auto* list = app.add_flag("--list-posts", cl.listPosts, "Escribe el catálogo de cargos, uno por línea");
    auto* file = app.add_option("ARCHIVO", cl.path, "Archivo de solicitudes; sin él, o con -, la entrada estándar")
                     ->type_name("");
    list->excludes(file);
    auto* paid = app.add_option("--leer-recibo", cl.paidFile,
                                "Lee el recibo pagado de un PDF o una imagen PNG o JPEG y escribe en JSON, por recibo,\n"
                                "el objeto \"pagado\" de una solicitud, sus sumas, dónde se leyó cada valor y los\n"
                                "puntos que implican sus líneas")
                     ->type_name("ARCHIVO")
                     ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << app.version() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        throw UsageError{usageMessage(e)};
    }
    for (const std::string& extra : app.remaining()) {
        if (extra == "--") continue;
        if (extra.size() > 1 && extra[0] == '-') throw UsageError{"opción desconocida: " + extra};
        throw UsageError{"se esperaba un solo archivo de solicitudes; sobra " + extra};
    }
    if (!paid->empty()) {
        if (cl.listPosts) throw UsageError{"--leer-recibo no va con --list-posts"};
        if (!cl.path.empty()) throw UsageError{"--leer-recibo no lleva archivo de solicitudes; sobra " + cl.path};
        if (cl.options.explain) throw UsageError{"--leer-recibo no va con --explain"};
        if (!cl.input.empty()) throw UsageError{"--leer-recibo no va con --input"};
        if (format != "json") throw UsageError{"--leer-recibo escribe JSON: no va con --format " + format};
        if (cl.paidFile.empty()) throw UsageError{"falta el archivo del recibo de --leer-recibo"};
    }
    cl.options.format = format == "text"  ? Format::text
                        : format == "csv" ? Format::csv
                        : format == "xlsx" ? Format::xlsx
                                           : Format::json;
    if (cl.options.format == Format::xlsx && cl.output.empty() && ::isatty(STDOUT_FILENO)) {
        throw UsageError{"el formato xlsx es un archivo de planilla y no se muestra en la terminal: use --output "
                         "ARCHIVO o redirija la salida (> recibos.xlsx)"};
    }
    const bool csvInput = cl.input.empty() ? isCsvFileName(cl.path) : cl.input == "csv";
    cl.options.input = csvInput ? Input::csv : Input::json;
    cl.options.decimalSeparator = separator[0];
    return std::nullopt;
}

std::string now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%d/%m/%Y %H:%M:%S", &local);
    return buffer;
}

// Opens a file named on the command line; one that is missing or cannot be
// read is a usage error that says why.
int openNamedFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        switch (errno) {
            case ENOENT: throw UsageError{"no existe el archivo " + path};
            case EACCES: throw UsageError{"no hay permiso para leer el archivo " + path};
            default: throw UsageError{"no se puede abrir el archivo " + path};
        }
    }
    return fd;
}

// Opens the file of requests. Only a regular file or a pipe holds requests: a
// folder, a device or a socket is a usage error.
int openInput(const std::string& path) {
    const int fd = openNamedFile(path);
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw UsageError{"no se puede leer el archivo " + path};
    if (S_ISDIR(info.st_mode)) throw UsageError{path + " es una carpeta, no un archivo de solicitudes"};
    if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) {
        throw UsageError{path + " es un archivo especial, no un archivo de solicitudes"};
    }
    return fd;
}

// A failed write: the results cannot reach their reader.
struct WriteError {
    int error;
};

// The workbook could not be written; the message says why, in Spanish.
struct WorkbookError {
    std::string message;
};

// Where the results go: standard output, or the file of --output.
int outputFd = STDOUT_FILENO;

void writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(outputFd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            throw WriteError{errno};
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string writeErrorMessage(int error) {
    switch (error) {
        case ENOSPC: return "no se pudieron escribir los resultados: no queda espacio en el dispositivo";
        case EPIPE: return "no se pudieron escribir los resultados: la salida se cerró";
        case EBADF: return "no se pudieron escribir los resultados: la salida estándar está cerrada";
        default: return "no se pudieron escribir los resultados (error " + std::to_string(error) + ")";
    }
}

// Opens the file of --output for the text formats.
void openOutput(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw UsageError{"no se puede escribir el archivo " + path};
    outputFd = fd;
}

// The workbook is written to a file: the one of --output, or a temporary one
// that is copied to standard output once closed and then removed.
class WorkbookFile {
public:
    explicit WorkbookFile(const std::string& output) {
        if (!output.empty()) {
            // Whether the file can be written is known before any request is
            // computed.
            const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            if (fd < 0) throw UsageError{"no se puede escribir el archivo " + output};
            ::close(fd);
            path_ = output;
            return;
        }
        const char* dir = std::getenv("TMPDIR");
        std::string name = std::string(dir && *dir ? dir : "/tmp") + "/sueldara-recibo-XXXXXX.xlsx";
        const int fd = ::mkstemps(name.data(), 5);
        if (fd < 0) throw UsageError{"no se puede crear un archivo temporal para la planilla"};
        ::close(fd);
        path_ = name;
        temporary_ = true;
    }
    ~WorkbookFile() {
        if (temporary_) ::unlink(path_.c_str());
    }
    WorkbookFile(const WorkbookFile&) = delete;
    WorkbookFile& operator=(const WorkbookFile&) = delete;

    const std::string& path() const { return path_; }

    // After the workbook is closed: a temporary one goes to standard output.
    void deliver() const;

private:
    std::string path_;
    bool temporary_ = false;
};

// Results of a regular file go out in blocks; from a pipe or a terminal, each
// read's results go out at once, so a request is answered while the next is
// still being written.
constexpr std::size_t kBlock = 1 << 16;

void WorkbookFile::deliver() const {
    if (!temporary_) return;
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw WriteError{errno};
    char buffer[kBlock];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            throw WriteError{error};
        }
        if (n == 0) break;
        writeAll(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
    ::close(fd);
}

// A paid receipt to read: only a regular file holds one.
std::vector<std::uint8_t> paidFileBytes(const std::string& path, std::size_t maxBytes) {
    const int fd = openNamedFile(path);
    struct stat info {};
    const bool stated = ::fstat(fd, &info) == 0;
    if (!stated || !S_ISREG(info.st_mode)) {
        ::close(fd);
        if (stated && S_ISDIR(info.st_mode)) throw UsageError{path + " es una carpeta, no un recibo"};
        throw UsageError{path + " no es un archivo común: se lee un recibo de un PDF o una imagen PNG o JPEG"};
    }
    // One byte past the limit is enough for the reader to refuse the file.
    std::vector<std::uint8_t> bytes;
    const std::size_t wanted = std::min<std::size_t>(static_cast<std::size_t>(info.st_size), maxBytes + 1);
    bytes.resize(wanted);
    std::size_t got = 0;
    while (got < wanted) {
        const ssize_t n = ::read(fd, bytes.data() + got, wanted - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            throw UsageError{"no se puede leer el archivo " + path};
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

// A receipt that was not read: the file is no receipt or is damaged (1), or
// the reader could not be loaded (2).
struct UnreadableReceipt {
    std::string message;
    int status = 1;
};

// --leer-recibo: the reader is loaded now, and only for this.
int readPaidFile(const CommandLine& cl) {
    const sueldara::reading::ReadOptions options;
    const std::vector<std::uint8_t> bytes = paidFileBytes(cl.paidFile, options.maxBytes);
    const sueldara::reading::LoadedReader reader =
        sueldara::reading::loadReader(sueldara::reading::readerModuleForThisProgram());
    if (!reader.functions) throw UnreadableReceipt{reader.error, 2};
    const sueldara::reading::FileReading file = reader.functions->read(bytes, options);
    if (!file.ok()) throw UnreadableReceipt{cl.paidFile + ": " + file.error};
    if (file.receipts.empty()) throw UnreadableReceipt{cl.paidFile + ": No se encontró un recibo de haberes en el archivo."};
    if (!cl.output.empty()) openOutput(cl.output);
    std::string out;
    writePaidReading(out, file, cl.options.decimalSeparator);
    writeAll(out);
    return 0;
}

int computeRequests(const CommandLine& cl) {
    int fd = STDIN_FILENO;
    const std::string shownPath = cl.path.empty() || cl.path == "-" ? "la entrada estándar" : cl.path;
    if (!cl.path.empty() && cl.path != "-") fd = openInput(cl.path);
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (fd == STDIN_FILENO && ::isatty(fd)) {
        if (cl.options.input == Input::csv) {
            std::cerr << kProgram << ": esperando filas CSV, la primera con los nombres de los campos; Ctrl+D termina.\n";
        } else {
            std::cerr << kProgram << ": esperando solicitudes JSON, una por línea; Ctrl+D termina.\n";
        }
    }

    Options options = cl.options;
    options.dateTime = now();
    // A second core reads while the first computes; results keep their order.
    options.threads = std::thread::hardware_concurrency() >= 2 ? 2 : 1;
    // A pipe's or a terminal's reader waits for each answer.
    options.resultsEachFeed = !regular;
    std::optional<WorkbookFile> workbook;
    if (options.format == Format::xlsx) {
        workbook.emplace(cl.output);
        options.xlsxPath = workbook->path();
    } else if (!cl.output.empty()) {
        openOutput(cl.output);
    }
    std::string out;
    BatchRun run(options, out);
    char buffer[kBlock];
    bool saidWindows1252 = false;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EISDIR) throw UsageError{shownPath + " es una carpeta, no un archivo de solicitudes"};
            throw UsageError{"no se puede leer " + shownPath};
        }
        if (n == 0) break;
        run.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
        if (!saidWindows1252 && run.readsWindows1252()) {
            saidWindows1252 = true;
            std::cerr << kProgram << ": " << shownPath << " no es UTF-8: se lee como Windows-1252.\n";
        }
        if (!regular || out.size() >= kBlock) {
            writeAll(out);
            out.clear();
        }
    }
    const int status = run.finish();
    if (!run.writeError().empty()) throw WorkbookError{run.writeError()};
    if (workbook) workbook->deliver();
    if (!saidWindows1252 && run.readsWindows1252()) {
        std::cerr << kProgram << ": " << shownPath << " no es UTF-8: se lee como Windows-1252.\n";
    }
    writeAll(out);
    if (fd != STDIN_FILENO) ::close(fd);
    // The check of paid receipts ends with its summary.
    const PaidSummary& paid = run.paidSummary();
    if (paid.checked > 0) {
        std::cerr << paid.checked << (paid.checked == 1 ? " recibo comprobado, " : " recibos comprobados, ")
                  << paid.withDifferences << " con diferencias.\n";
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        CommandLine cl;
        if (const auto done = parseCommandLine(argc, argv, cl)) return *done;
        if (!cl.paidFile.empty()) return readPaidFile(cl);
        if (cl.listPosts && cl.options.format == Format::xlsx) {
            const WorkbookFile workbook(cl.output);
            XlsxResults posts(workbook.path());
            posts.writePosts();
            if (const std::string error = posts.close(); !error.empty()) throw WorkbookError{error};
            workbook.deliver();
            return 0;
        }
        if (cl.listPosts) {
            if (!cl.output.empty()) openOutput(cl.output);
            std::string out;
            if (cl.options.format == Format::csv) writeCsvPosts(out, cl.options.decimalSeparator);
            else writePosts(out, cl.options.format);
            writeAll(out);
            return 0;
        }
        return computeRequests(cl);
    } catch (const UsageError& e) {
        std::cerr << kProgram << ": " << e.message << "\nUse " << kProgram << " --help para ver las opciones.\n";
        return 2;
    } catch (const UnreadableReceipt& e) {
        std::cerr << kProgram << ": " << e.message << "\n";
        return e.status;
    } catch (const WorkbookError& e) {
        std::cerr << kProgram << ": " << e.message << "\n";
        return 2;
    } catch (const WriteError& e) {
        std::cerr << kProgram << ": " << writeErrorMessage(e.error) << "\n";
        return 2;
    }
}
