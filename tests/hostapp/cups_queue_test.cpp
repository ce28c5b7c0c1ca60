// Jobs through a real print scheduler: a private CUPS scheduler started for this test binary (its own
// configuration, spool, logs and a Unix socket in a temporary folder, run as whoever runs the tests, no
// system service touched), one queue whose device is a file, and the bytes that reach that file
// compared with the raw job the system built: a transit guide printed by vornu-host, a pallet label
// printed by the receiving code in this process.
#include "platform/textprint/PrinterService.h"
#include "receiving/EtiquetaPallet.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <memory>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kQueue = "VORNU_TESTE";
constexpr const char* kScheduler = "/usr/sbin/cupsd";

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The queue takes the job as it comes: CUPS sends a raw queue with a file device through no program at
// all, so the queue has a minimal driver whose one filter, gziptoany, passes an uncompressed job through.
const char* const kPassThroughDriver = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PASSTHRU.PPD"
*Manufacturer: "Generic"
*Product: "(Pass-through)"
*ModelName: "Generic pass-through"
*ShortNickName: "Pass-through"
*NickName: "Generic pass-through"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter: "application/vnd.cups-raw 0 gziptoany"
*OpenUI *PageSize/Page Size: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: ""
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*DefaultPageRegion: A4
*PageRegion A4/A4: ""
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";

// One scheduler for the binary, stopped when the tests end, fail or not, and by the kernel should this
// process die first.
class Scheduler {
public:
    explicit Scheduler(const fs::path& root) : root_(root) {
        for (const char* sub : {"spool/tmp", "cache", "state", "log", "run", "ppd", "device"}) fs::create_directories(root / sub);
        // As root the scheduler runs its filters as "lp", which must reach the spooled job.
        if (geteuid() == 0) {
            ::chmod(root.parent_path().c_str(), 0711);
            ::chmod(root.c_str(), 0711);
        }
        std::string files = "ServerRoot " + root.string() + "\nRequestRoot " + (root / "spool").string() +
                            "\nTempDir " + (root / "spool/tmp").string() + "\nCacheDir " + (root / "cache").string() +
                            "\nStateDir " + (root / "state").string() + "\nAccessLog " + (root / "log/access_log").string() +
                            "\nErrorLog " + (root / "log/error_log").string() + "\nPageLog " +
                            (root / "log/page_log").string() + "\nFileDevice Yes\n";
        if (geteuid() == 0) {
            files += "User lp\nGroup lp\nSystemGroup root\n";
        } else if (const group* g = getgrgid(getegid())) {
            files += std::string("SystemGroup ") + g->gr_name + "\n";
        }
        Write(root / "cups-files.conf", files);
        Write(root / "cupsd.conf", "Listen " + Socket() +
                                       "\nLogLevel debug\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                       "<Location />\nOrder allow,deny\nAllow all\n</Location>\n");
        Write(root / "printers.conf", std::string("<Printer ") + kQueue + ">\nInfo test queue\nDeviceURI file://" +
                                          Device().string() + "\nState Idle\nAccepting Yes\nShared No\n</Printer>\n");
        Write(root / "ppd" / (std::string(kQueue) + ".ppd"), kPassThroughDriver);

        const std::string conf = (root / "cupsd.conf").string(), filesConf = (root / "cups-files.conf").string();
        const std::string out = (root / "log/stdout").string();
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (FILE* log = std::freopen(out.c_str(), "w", stdout)) dup2(fileno(log), STDERR_FILENO);
            execl(kScheduler, kScheduler, "-f", "-c", conf.c_str(), "-s", filesConf.c_str(), static_cast<char*>(nullptr));
            std::perror("cupsd");
            _exit(127);
        }
    }
    ~Scheduler() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 100 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    std::string Socket() const { return (root_ / "run/cups.sock").string(); }
    fs::path Device() const { return root_ / "device/printed.prn"; }
    std::string Log() const { return Slurp(root_ / "log/stdout") + Slurp(root_ / "log/error_log"); }
    bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

private:
    fs::path root_;
    pid_t pid_ = -1;
};

int Jobs(int which) {
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, kQueue, 0, which);
    cupsFreeJobs(n, jobs);
    return n;
}

class CupsQueue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder->isValid());
        ASSERT_TRUE(fs::exists(kScheduler)) << kScheduler << " is missing: run scripts/setup.sh";
        scheduler = std::make_unique<Scheduler>(fs::path(folder->path().toStdString()) / "cups");
        // This process and the host programs it starts find the scheduler through the socket.
        ::setenv("CUPS_SERVER", scheduler->Socket().c_str(), 1);
        ::unsetenv("VORNU_PRINTER_CUPS");
        ::unsetenv("VORNU_PRINTER_FOLDERS");
        // Start-up takes a moment; a scheduler that stops or never lists the queue fails every test.
        for (int i = 0; i < 600 && scheduler->Running(); ++i) {
            if (fs::exists(scheduler->Socket()) && Jobs(CUPS_WHICHJOBS_ALL) >= 0 &&
                vornu::textprint::Printers().HasPrinter(kQueue)) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        FAIL() << "the scheduler did not start with the queue " << kQueue << ":\n" << scheduler->Log();
    }
    static void TearDownTestSuite() {
        scheduler.reset();
        folder.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(scheduler && scheduler->Running() && vornu::textprint::Printers().HasPrinter(kQueue))
            << (scheduler ? scheduler->Log() : std::string());
    }

    // Waits for the queue to finish what it was given and gives the bytes its device received.
    static std::string Printed(int completedBefore) {
        for (int i = 0; i < 1200 && (Jobs(CUPS_WHICHJOBS_ACTIVE) > 0 || Jobs(CUPS_WHICHJOBS_COMPLETED) <= completedBefore); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_EQ(Jobs(CUPS_WHICHJOBS_COMPLETED), completedBefore + 1) << scheduler->Log();
        return Slurp(scheduler->Device());
    }

    static std::unique_ptr<QTemporaryDir> folder;
    static std::unique_ptr<Scheduler> scheduler;
};

std::unique_ptr<QTemporaryDir> CupsQueue::folder;
std::unique_ptr<Scheduler> CupsQueue::scheduler;

int Host(const std::vector<std::string>& args, std::string& output) {
    std::string command = VORNU_HOST_PROGRAM;
    for (const std::string& arg : args) {
        std::string quoted = "'";
        for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += " " + quoted + "'";
    }
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(CupsQueue, AGuidePrintedByTheHostReachesTheDeviceAsItsRawJob) {
    const fs::path work = fs::path(folder->path().toStdString()) / "guide";
    const std::string data = (work / "demo").string();
    std::string output;
    ASSERT_EQ(Host({"init-demo", data}, output), 0) << output;
    const std::vector<std::string> print = {"print", "ex_impressao_guia_transito_ostravi", "--data", data,
                                            "--orders", "2", "--today", "07/03/2024"};
    std::vector<std::string> toFile = print;
    toFile.insert(toFile.end(), {"--raw", (work / "guia.prn").string()});
    ASSERT_EQ(Host(toFile, output), 0) << output;
    const std::string built = Slurp(work / "guia.prn");
    ASSERT_GT(built.size(), 1000u);

    const int completed = Jobs(CUPS_WHICHJOBS_COMPLETED);
    std::vector<std::string> toQueue = print;
    toQueue.insert(toQueue.end(), {"--printer", kQueue});
    ASSERT_EQ(Host(toQueue, output), 0) << output;
    EXPECT_EQ(Printed(completed), built);
}

TEST_F(CupsQueue, APalletLabelReachesTheDeviceAsItsRawJob) {
    const int completed = Jobs(CUPS_WHICHJOBS_COMPLETED);
    const std::string label = vornu::receiving::PreencheEtiqueta(
        "^XA^FO50,50^FD<<DESCRICAO>>^FS^FO50,100^FD<<ID_PALLET>>^FS^XZ",
        {{"DESCRICAO", "COXÃO MOLE^XZ~JR"}, {"ID_PALLET", "501"}});
    vornu::receiving::EnviaImpressora(kQueue, label);
    // Windows-1252, the data's command characters as blanks, the line break the label ends with.
    EXPECT_EQ(Printed(completed), "^XA^FO50,50^FDCOX\xC3O MOLE XZ JR^FS^FO50,100^FD501^FS^XZ\r\n");
}

} // namespace
