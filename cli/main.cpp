// sueldara-recibo: computes pay receipts from JSON requests or CSV rows, for batch checks.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <ctime>
#include <iostream>
#include <string>

#include "batch.h"
#include "csv_output.h"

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
               "y 2 ante un error de uso.");

    // One option a line: a new option is one more add_option or add_flag.
    std::string format = "json";
    std::string separator = ",";
    app.add_option("--format", format,
                   "Formato de los resultados: json (JSON Lines), text (recibo legible) o csv (planilla)")
        ->check(oneOf({"json", "text", "csv"}, "el formato debe ser json, text o csv"))
        ->type_name("json|text|csv")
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
    auto* list = app.add_flag("--list-posts", cl.listPosts, "Escribe el catálogo de cargos, uno por línea");
    auto* file = app.add_option("ARCHIVO", cl.path, "Archivo de solicitudes; sin él, o con -, la entrada estándar")
                     ->type_name("");
    list->excludes(file);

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
    cl.options.format = format == "text" ? Format::text : format == "csv" ? Format::csv : Format::json;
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

// Opens the file of requests. Only a regular file or a pipe holds requests: a
// folder, a device or a socket is a usage error.
int openInput(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        switch (errno) {
            case ENOENT: throw UsageError{"no existe el archivo " + path};
            case EACCES: throw UsageError{"no hay permiso para leer el archivo " + path};
            default: throw UsageError{"no se puede abrir el archivo " + path};
        }
    }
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

void writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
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

// Results of a regular file go out in blocks; from a pipe or a terminal, each
// read's results go out at once, so a request is answered while the next is
// still being written.
constexpr std::size_t kBlock = 1 << 16;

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
        if (cl.listPosts) {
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
    } catch (const WriteError& e) {
        std::cerr << kProgram << ": " << writeErrorMessage(e.error) << "\n";
        return 2;
    }
}
