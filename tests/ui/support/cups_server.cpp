/*
 * Runs a private CUPS scheduler for tests from a fresh temporary folder and drives it with the
 * lpadmin and lpstat clients. start() checks for the tools, writes the two configuration files and
 * the PPD, launches cupsd in the foreground, polls until it answers, adds the default queue and
 * then points this process's environment at the scheduler. client() runs every command against the
 * private socket and reports failure through a null string and error_. waitForOutput() polls the
 * queue and the output file, and stop() ends the scheduler, also from the destructor.
 */
#include "cups_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <cstdlib>

namespace sueldara::test {

namespace {

// Truncates any earlier file. False when the file cannot be opened or the write reports an error.
bool writeFile(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(text.toUtf8()) >= 0;
}

// A PPD whose one filter passes PDF through unchanged to the device.
const char* const kPpd = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TESTPDF.PPD"
*Manufacturer: "Sueldara"
*Product: "(Test PDF)"
*ModelName: "Sueldara Test PDF"
*ShortNickName: "Sueldara Test PDF"
*NickName: "Sueldara Test PDF"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/pdf 0 gziptoany"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 18 577 824"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)PPD";

}  // namespace

// Nothing starts here: dir_ stays empty until start(), so dir(), socket() and outputPdf() are
// empty or bare suffixes before then.
CupsServer::CupsServer() = default;

CupsServer::~CupsServer() { stop(); }

QString CupsServer::dir() const { return dir_ ? dir_->path() : QString(); }
QString CupsServer::socket() const { return dir() + QStringLiteral("/cups.sock"); }
QString CupsServer::outputPdf() const { return dir() + QStringLiteral("/out.pdf"); }
bool CupsServer::running() const { return cupsd_.state() == QProcess::Running; }

// Always returns false, so a caller can write "return fail(...)". Once the folder exists, the last
// 2000 bytes of the scheduler's error log are appended to the message.
bool CupsServer::fail(const QString& what) {
    error_ = what;
    if (dir_) {
        QFile log(dir() + QStringLiteral("/log/error_log"));
        if (log.open(QIODevice::ReadOnly))
            error_ += QStringLiteral("\ncupsd error_log:\n") + QString::fromLocal8Bit(log.readAll().right(2000));
    }
    return false;
}

bool CupsServer::start() {
    // Both sbin folders are searched as well as PATH, because cupsd often lies outside a normal
    // user's PATH.
    const QString cupsdPath = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/sbin"});
    if (cupsdPath.isEmpty())
        return fail(QStringLiteral("cupsd was not found (Debian package cups; scripts/install-deps brings it)"));
    for (const char* tool : {"lpadmin", "lpstat"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool), {"/usr/sbin", "/usr/bin"}).isEmpty())
            return fail(QStringLiteral("%1 was not found (Debian package cups-client)").arg(QLatin1String(tool)));

    // A short path: the socket's name must fit a unix socket address.
    dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/sueldara-cups-XXXXXX"));
    if (!dir_->isValid()) return fail(QStringLiteral("cannot create a temporary folder"));
    const QString d = dir();
    // QTemporaryDir creates the folder for its owner only. This opens it for reading and entering
    // by group and others, since processes the scheduler starts may run under another user.
    QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                 QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                 QFileDevice::ExeOther);
    for (const char* sub : {"state", "cache", "spool", "tmp", "log", "home"})
        if (!QDir(d).mkpath(QString::fromLatin1(sub))) return fail(QStringLiteral("cannot create %1").arg(sub));

    const QString files = QStringLiteral(
                              "ServerRoot %1\n"
                              "StateDir %1/state\n"
                              "CacheDir %1/cache\n"
                              "RequestRoot %1/spool\n"
                              "TempDir %1/tmp\n"
                              "AccessLog %1/log/access_log\n"
                              "ErrorLog %1/log/error_log\n"
                              "PageLog %1/log/page_log\n"
                              "Printcap %1/printcap\n"
                              "FileDevice Yes\n")
                              .arg(d);
    // The scheduler listens on the unix socket only and asks no one for authentication, so the
    // unprivileged test user can add queues and see every job.
    const QString conf = QStringLiteral(
                             "Listen %1\n"
                             "LogLevel warn\n"
                             "Browsing No\n"
                             "DefaultAuthType None\n"
                             "DefaultPolicy open\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy open>\n"
                             "  JobPrivateAccess all\n  JobPrivateValues none\n"
                             "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
                             "  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
                             "</Policy>\n")
                             .arg(socket());
    if (!writeFile(d + QStringLiteral("/cups-files.conf"), files) ||
        !writeFile(d + QStringLiteral("/cupsd.conf"), conf) ||
        !writeFile(d + QStringLiteral("/test.ppd"), QString::fromLatin1(kPpd)))
        return fail(QStringLiteral("cannot write the scheduler's configuration"));

    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground, so QProcess tracks the real scheduler process and
    // running() stays meaningful. -c and -s name the two files written above.
    cupsd_.start(cupsdPath, {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"),
                             QStringLiteral("-s"), d + QStringLiteral("/cups-files.conf")});
    if (!cupsd_.waitForStarted(10000)) return fail(QStringLiteral("cupsd did not start: ") + cupsd_.errorString());

    // The scheduler is ready once it answers on its socket.
    QElapsedTimer clock;
    clock.start();
    // Ready means that the socket file exists and that lpstat -r reports the scheduler running.
    // The poll runs every 20 ms, gives up after 20 s, and stops at once if cupsd exits.
    while (!QFileInfo::exists(socket()) ||
           !client(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains(QStringLiteral("scheduler is running"))) {
        if (!running())
            return fail(QStringLiteral("cupsd ended at start: ") + QString::fromLocal8Bit(cupsd_.readAll()));
        if (clock.elapsed() > 20000) return fail(QStringLiteral("cupsd does not answer on ") + socket());
        QThread::msleep(20);
    }
    // Each failed lpstat during the wait set error_ through client(), so a scheduler that finally
    // answered starts with no stale error.
    error_.clear();

    // -E enables the queue and makes it accept jobs. A second lpadmin -d makes it the default. On
    // failure client() has already set error_.
    if (client(QStringLiteral("lpadmin"),
               {QStringLiteral("-p"), QString::fromLatin1(kQueue), QStringLiteral("-E"), QStringLiteral("-v"),
                QStringLiteral("file://") + outputPdf(), QStringLiteral("-P"), d + QStringLiteral("/test.ppd")})
            .isNull() ||
        client(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QString::fromLatin1(kQueue)}).isNull())
        return false;

    // This process's CUPS clients talk to the private scheduler only, and no
    // user or machine default beats its default queue.
    setenv("CUPS_SERVER", socket().toLocal8Bit().constData(), 1);
    // Set only after the queues exist, so the clients above keep their own explicit -h socket.
    // Removing LPDEST and PRINTER keeps those variables from naming another printer.
    setenv("CUPS_SERVERROOT", d.toLocal8Bit().constData(), 1);
    setenv("HOME", (d + QStringLiteral("/home")).toLocal8Bit().constData(), 1);
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    return true;
}

// job-k-limit=1 allows one kilobyte per period, and 604800 seconds is one week. The queue writes
// to quota.pdf and shares the PDF PPD.
bool CupsServer::addQuotaQueue() {
    const QString d = dir();
    return !client(QStringLiteral("lpadmin"),
                   {QStringLiteral("-p"), QString::fromLatin1(kQuotaQueue), QStringLiteral("-E"), QStringLiteral("-v"),
                    QStringLiteral("file://") + d + QStringLiteral("/quota.pdf"), QStringLiteral("-P"),
                    d + QStringLiteral("/test.ppd"), QStringLiteral("-o"), QStringLiteral("job-k-limit=1"),
                    QStringLiteral("-o"), QStringLiteral("job-quota-period=604800")})
                .isNull();
}

// The output of a run that exits with code 0 is returned. A timeout after 20 s, a crash or a
// non-zero exit gives a null QString with error_ naming the command and its merged output.
QString CupsServer::client(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The C locale keeps messages in English, so that callers can match texts such as "scheduler
    // is running".
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));  // messages the caller can read
    env.insert(QStringLiteral("CUPS_SERVERROOT"), dir());
    env.insert(QStringLiteral("HOME"), dir() + QStringLiteral("/home"));
    process.setProcessEnvironment(env);
    // -h goes before the caller's arguments, so every command reaches this scheduler whatever the
    // environment says.
    QStringList args{QStringLiteral("-h"), socket()};
    args += arguments;
    process.start(program, args);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        fail(QStringLiteral("%1 %2 failed: %3")
                 .arg(program, args.join(QLatin1Char(' ')), QString::fromLocal8Bit(process.readAll())));
        return QString();
    }
    const QString out = QString::fromLocal8Bit(process.readAll());
    // A successful run with no output still returns a non-null empty string, so callers can tell
    // it apart from failure with isNull().
    return out.isNull() ? QStringLiteral("") : out;
}

bool CupsServer::waitForOutput(int deadlineMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const QString jobs = client(QStringLiteral("lpstat"), {QStringLiteral("-o")});
        const QFileInfo out(outputPdf());
        // Done when lpstat succeeded with no job listed and the output file has content. A failed
        // lpstat (null) never counts as an empty queue.
        if (!jobs.isNull() && jobs.trimmed().isEmpty() && out.exists() && out.size() > 0) return true;
        if (!running()) return fail(QStringLiteral("cupsd ended while printing"));
        if (clock.elapsed() > deadlineMs)
            return fail(QStringLiteral("the job did not come out; queue: ") + jobs);
        QThread::msleep(20);
    }
}

// Does nothing when cupsd is not running, so the destructor may call it again after stop() or
// after a failed start.
void CupsServer::stop() {
    if (cupsd_.state() != QProcess::NotRunning) {
        cupsd_.terminate();
        // terminate() asks the scheduler to end. Only if it is still alive after 5 s is it killed,
        // then waited on again.
        if (!cupsd_.waitForFinished(5000)) {
            cupsd_.kill();
            cupsd_.waitForFinished(5000);
        }
    }
}

}  // namespace sueldara::test
