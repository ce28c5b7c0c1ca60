// The printer service and its back-ends: folder printers, the fake, and the lookup before a job is sent.
#include "platform/core/Exceptions.h"
#include "platform/textprint/CupsPrinters.h"
#include "platform/textprint/FakePrinters.h"
#include "platform/textprint/FolderPrinters.h"
#include "platform/textprint/PrinterService.h"
#include "platform/textprint/PrinterTextFile.h"
#include "platform/textprint/RawJob.h"
#include "platform/report/PdfText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vornu::textprint {
namespace {

// Exercises the path of a job from text to printer: a document or a PrinterTextFile is encoded,
// the service finds the back-end that has the named printer, and that back-end delivers the bytes.
// The fake records jobs in memory and the folder back-end writes them as numbered files, so both
// can be inspected. The service is shared by the whole process, so tests that need their own
// back-ends install them through a guard object that restores the old ones. Names, defaults, the
// current printer and failed deliveries are checked along the way.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Removes the folder but does not create it again, so a test that writes there relies on the
// printer to make it or does so itself.
std::filesystem::path FreshDir(const std::string& name)
{
    const std::filesystem::path dir = test::TestOutputDir() / ("textprint_" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

// Installs back-ends for one test and puts the previous ones back.
class ServiceWith {
public:
    // SetBackends hands back the back-ends it replaces, and the guard owns them until its
    // destructor returns them. The ones installed here are out of the service from then on.
    explicit ServiceWith(std::vector<std::unique_ptr<PrinterBackend>> backends)
        : previous_(Printers().SetBackends(std::move(backends)))
    {
    }
    ~ServiceWith() { Printers().SetBackends(std::move(previous_)); }

private:
    std::vector<std::unique_ptr<PrinterBackend>> previous_;
};

// The report is left open, as its document can be read without Fechar.
TTextDocument OneLine(const std::string& text)
{
    TRDprint rd;
    rd.Abrir();
    rd.Imp(1, 1, text);
    return rd.Documento();
}

TEST(FolderPrinterSetting, EntriesNameFoldersAndAStarMarksTheDefault)
{
    // Blanks around names and folders are trimmed and empty entries between semicolons are
    // skipped. The star is taken off the name and sets the default flag.
    const auto printers = ParseFolderPrinters(" Etiquetas=/tmp/etq ; *Guias = /srv/guias ;; ");
    ASSERT_EQ(printers.size(), 2u);
    EXPECT_EQ(printers[0].name, "Etiquetas");
    EXPECT_EQ(printers[0].folder, "/tmp/etq");
    EXPECT_FALSE(printers[0].isDefault);
    EXPECT_EQ(printers[1].name, "Guias");
    EXPECT_EQ(printers[1].folder, "/srv/guias");
    EXPECT_TRUE(printers[1].isDefault);
    EXPECT_TRUE(ParseFolderPrinters("").empty());
    // These are an entry without an equals sign, one without a name, one without a folder and a
    // star with no name after it. Each makes the whole setting fail.
    for (const char* bad : {"semigual", "=/tmp/x", "Nome=", "*=/tmp"})
        EXPECT_THROW(ParseFolderPrinters(bad), GeneralError) << bad;
}

TEST(FolderPrinter, EachJobIsOneNewNumberedFileWrittenWhole)
{
    const std::filesystem::path dir = FreshDir("folder");
    FolderPrinters printers({{"Guias", dir, true}, {"Outra", dir / "outra", false}});
    EXPECT_EQ(printers.Names(), (std::vector<std::string>{"Guias", "Outra"}));
    EXPECT_EQ(printers.Default(), "Guias");

    printers.SendRaw("Guias", "job", "primeiro\f");
    EXPECT_EQ(printers.LastFile(), dir / "job-000001.prn");
    // The explicit length of 9 covers seven letters, a zero byte and an escape. Without it the
    // string would end at the zero, and the test could not show that binary data passes unchanged.
    printers.SendRaw("Guias", "job", std::string("segundo\0\x1B", 9));
    // A job number taken by somebody else is never overwritten: numbering goes on after the highest.
    std::ofstream(dir / "job-000007.prn") << "alheio";
    printers.SendRaw("Guias", "job", "terceiro");
    // An empty job still takes a number and leaves a file.
    printers.SendRaw("Guias", "vazio", "");

    EXPECT_EQ(ReadFile(dir / "job-000001.prn"), "primeiro\f");
    EXPECT_EQ(ReadFile(dir / "job-000002.prn"), std::string("segundo\0\x1B", 9));
    EXPECT_EQ(ReadFile(dir / "job-000007.prn"), "alheio");
    EXPECT_EQ(ReadFile(dir / "job-000008.prn"), "terceiro");
    EXPECT_TRUE(std::filesystem::exists(dir / "job-000009.prn"));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        files += entry.is_regular_file() ? 1 : 0;
    // Files 1, 2, 7, 8 and 9. The second printer has no folder yet, and a directory would not be
    // counted anyway.
    EXPECT_EQ(files, 5);   // no temporary file left behind

    printers.SendRaw("Outra", "job", "x");   // a missing folder is made
    // Numbers are counted per folder, so this printer starts again at 1.
    EXPECT_EQ(ReadFile(dir / "outra" / "job-000001.prn"), "x");
    EXPECT_THROW(printers.SendRaw("Nenhuma", "job", "x"), GeneralError);
}

TEST(FolderPrinter, AFolderThatCannotBeMadeFailsWithTheJobUnsent)
{
    const std::filesystem::path dir = FreshDir("blocked");
    std::filesystem::create_directories(dir);
    // A regular file stands where a parent folder is needed, so creating "sub" fails whatever
    // rights the user running the test has.
    std::ofstream(dir / "arquivo") << "não é pasta";
    FolderPrinters printers({{"Travada", dir / "arquivo" / "sub", false}});
    EXPECT_THROW(printers.SendRaw("Travada", "job", "x"), GeneralError);
}

TEST(PrinterServiceNames, BackEndsAreAskedInOrderAndTheSettingsDefaultWins)
{
    auto fake = std::make_unique<FakePrinters>(std::vector<std::string>{"Zebra", "Epson LX", "Guias"}, "Epson LX");
    const std::filesystem::path dir = FreshDir("service");
    {
        std::vector<std::unique_ptr<PrinterBackend>> backends;
        backends.push_back(std::make_unique<FakePrinters>(std::vector<std::string>{"Zebra", "Epson LX"}, "Epson LX"));
        backends.push_back(std::make_unique<FolderPrinters>(std::vector<FolderPrinter>{{"Guias", dir, false}, {"Zebra", dir, false}}));
        ServiceWith service(std::move(backends));
        // Zebra is offered by both back-ends but listed once, at the place where the first one
        // names it.
        EXPECT_EQ(Printers().PrinterNames(), (std::vector<std::string>{"Zebra", "Epson LX", "Guias"}));
        // No folder entry is marked as default here, so the default of the fake is used.
        EXPECT_EQ(Printers().DefaultPrinter(), "Epson LX");
        EXPECT_TRUE(Printers().HasPrinter("Guias"));
        EXPECT_FALSE(Printers().HasPrinter("guias"));   // names are exact
    }
    {
        std::vector<std::unique_ptr<PrinterBackend>> backends;
        backends.push_back(std::make_unique<FakePrinters>(std::vector<std::string>{"Zebra"}, "Zebra"));
        backends.push_back(std::make_unique<FolderPrinters>(std::vector<FolderPrinter>{{"Guias", dir, true}}));
        ServiceWith service(std::move(backends));
        // The starred folder printer wins although its back-end comes second and the first one
        // also names a default.
        EXPECT_EQ(Printers().DefaultPrinter(), "Guias");
    }
    {
        std::vector<std::unique_ptr<PrinterBackend>> none;
        ServiceWith service(std::move(none));
        EXPECT_TRUE(Printers().PrinterNames().empty());
        // Without back-ends the default is an empty name and not an error, so callers must check
        // for it.
        EXPECT_EQ(Printers().DefaultPrinter(), "");
    }
}

TEST(PrinterServiceJobs, OneRawJobPerCallToTheBackEndThatHasThePrinter)
{
    auto fake = std::make_unique<FakePrinters>(std::vector<std::string>{"Zebra", "Epson LX"});
    // Taken before ownership moves to the service. The pointer is valid only while these back-ends
    // are installed, that is, for the life of the guard.
    FakePrinters* jobs = fake.get();
    std::vector<std::unique_ptr<PrinterBackend>> backends;
    backends.push_back(std::move(fake));
    ServiceWith service(std::move(backends));

    Printers().SendRawJob("Zebra", "etiqueta 1", "^XA^FDPALLET 1^XZ\r\n");
    Printers().SendRawJob("Zebra", "etiqueta 2", "^XA^FDPALLET 2^XZ\r\n");
    ASSERT_EQ(jobs->Jobs().size(), 2u);
    EXPECT_EQ(jobs->Jobs()[0].printer, "Zebra");
    EXPECT_EQ(jobs->Jobs()[0].title, "etiqueta 1");
    EXPECT_EQ(jobs->Jobs()[1].bytes, "^XA^FDPALLET 2^XZ\r\n");

    try {
        Printers().SendRawJob("Sumida", "x", "y");
        // Reached only when no exception came. The try block is used because the text of the error
        // matters here, not just its type.
        FAIL() << "an unknown printer was accepted";
    } catch (const GeneralError& e) {
        EXPECT_STREQ(e.what(), "Impressora não encontrada: Sumida");
    }
    jobs->FailWith("Problemas ao enviar dados para a impressora !");
    EXPECT_THROW(Printers().SendRawJob("Zebra", "x", "y"), GeneralError);
    // A failed delivery is not recorded as a job, so the count stays at two.
    EXPECT_EQ(jobs->Jobs().size(), 2u);
}

TEST(PrinterServiceJobs, ADocumentGoesOutAsOneJobAndAnUnknownPrinterSendsNothing)
{
    auto fake = std::make_unique<FakePrinters>(std::vector<std::string>{"Epson LX"});
    FakePrinters* jobs = fake.get();
    std::vector<std::unique_ptr<PrinterBackend>> backends;
    backends.push_back(std::move(fake));
    ServiceWith service(std::move(backends));

    RawJobOptions options;
    options.title = "guia 123";
    // The lost character does not stop the job: it prints as a question mark and the warning is
    // returned to the caller.
    const std::vector<std::string> warnings = SendToPrinter(OneLine("GUIA ✓"), "Epson LX", options);
    ASSERT_EQ(jobs->Jobs().size(), 1u);
    EXPECT_EQ(jobs->Jobs()[0].bytes, "GUIA ?\r\n\f");
    EXPECT_EQ(jobs->Jobs()[0].title, "guia 123");
    EXPECT_EQ(warnings.size(), 1u);

    // The printer is looked up first: an unknown printer with an unknown encoding names the printer.
    options.encoding = "NO-SUCH-ENCODING";
    try {
        SendToPrinter(OneLine("x"), "Sumida", options);
        FAIL() << "an unknown printer was accepted";
    } catch (const GeneralError& e) {
        EXPECT_STREQ(e.what(), "Impressora não encontrada: Sumida");
    }
    // Still the one job from before, so the failed lookup sent nothing.
    EXPECT_EQ(jobs->Jobs().size(), 1u);
}

TEST(PrinterServiceCurrent, TheFirstEqualNameBecomesCurrentElseTheCurrentOneStays)
{
    auto fake = std::make_unique<FakePrinters>(std::vector<std::string>{"Zebra", "zebra", "Epson LX"}, "Epson LX");
    std::vector<std::unique_ptr<PrinterBackend>> backends;
    backends.push_back(std::move(fake));
    ServiceWith service(std::move(backends));

    EXPECT_EQ(Printers().CurrentPrinter(), "Epson LX");   // nothing chosen yet: the default
    EXPECT_TRUE(Printers().SetCurrentPrinter("zebra"));
    EXPECT_EQ(Printers().CurrentPrinter(), "zebra");
    // Case, a trailing blank and an empty name all count as different names. A refused choice
    // returns false and must not fall back to the default.
    for (const char* other : {"ZEBRA", "Zebra ", "", "Sumida"}) {
        EXPECT_FALSE(Printers().SetCurrentPrinter(other)) << other;
        EXPECT_EQ(Printers().CurrentPrinter(), "zebra") << other;
    }
}

TEST(PrinterTextFileJobs, LinesEndInCrLfInTheCodePageAndCloseSendsOneJob)
{
    auto fake = std::make_unique<FakePrinters>(std::vector<std::string>{"Zebra", "Epson LX"}, "Epson LX");
    FakePrinters* jobs = fake.get();
    std::vector<std::unique_ptr<PrinterBackend>> backends;
    backends.push_back(std::move(fake));
    ServiceWith service(std::move(backends));
    // Chosen to differ from the default "Epson LX", so that the job below shows the file goes to
    // the current printer.
    Printers().SetCurrentPrinter("Zebra");

    PrinterTextFile file("etiqueta");
    file.Open();
    file.WriteLine("^XA^FDAÇÚCAR^FS");
    file.WriteLine("^XZ");
    EXPECT_TRUE(jobs->Jobs().empty());   // nothing reaches the printer before the close
    file.Close();
    ASSERT_EQ(jobs->Jobs().size(), 1u);
    EXPECT_EQ(jobs->Jobs()[0].printer, "Zebra");
    EXPECT_EQ(jobs->Jobs()[0].title, "etiqueta");
    // The lines are joined as written, without the form feed that ends a page of a document job,
    // because the label language marks its own end.
    EXPECT_EQ(jobs->Jobs()[0].bytes, "^XA^FDA\xC7\xDA" "CAR^FS\r\n^XZ\r\n");
    EXPECT_FALSE(file.IsOpen());
    EXPECT_THROW(file.WriteLine("x"), GeneralError);

    // A failed delivery is an error and leaves the file closed.
    jobs->FailWith("fila parada");
    // The same object can be opened again after a close, and it starts without the earlier lines.
    file.Open();
    file.WriteLine("y");
    EXPECT_THROW(file.Close(), GeneralError);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(jobs->Jobs().size(), 1u);
}

TEST(PrinterTextFileJobs, WithoutAnyPrinterTheFileCannotBeOpened)
{
    // An empty list of back-ends leaves neither a current nor a default printer for the file to
    // use.
    ServiceWith service({});
    PrinterTextFile file;
    EXPECT_THROW(file.Open(), GeneralError);
    EXPECT_FALSE(file.IsOpen());
}

TEST(PrinterServiceSettings, TheEnvironmentNamesFolderPrintersAndCanLeaveTheServerOut)
{
    const std::filesystem::path dir = FreshDir("env");
    ::setenv("VORNU_PRINTER_CUPS", "0", 1);
    ::setenv("VORNU_PRINTER_FOLDERS", ("Guias=" + dir.string() + ";*Etiquetas=" + (dir / "etq").string()).c_str(), 1);
    // The environment is read while the list is built, so the variables can be cleared at once and
    // do not reach later tests.
    ServiceWith service(PrinterService::BackendsFromEnvironment());
    ::unsetenv("VORNU_PRINTER_CUPS");
    ::unsetenv("VORNU_PRINTER_FOLDERS");
    // With the print server switched off, exactly the two folder printers remain, in the order of
    // the setting.
    EXPECT_EQ(Printers().PrinterNames(), (std::vector<std::string>{"Guias", "Etiquetas"}));
    EXPECT_EQ(Printers().DefaultPrinter(), "Etiquetas");
    SendToPrinter(OneLine("A"), "Guias");
    // "Guias" receives the job although "Etiquetas" is the default, because the printer was named
    // in the call.
    EXPECT_EQ(ReadFile(dir / "job-000001.prn"), "A\r\n\f");
}

TEST(CupsPrinterBackEnd, WithoutAServerThereAreNoPrintersAndAJobFails)
{
    // The test machines run no print server; a queue that does not exist must fail, never hang.
    ::setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);
    // Created after the variable is set. CUPS takes a server name starting with a slash as a local
    // socket path, and this one does not exist.
    CupsPrinters cups;
    EXPECT_TRUE(cups.Names().empty());
    // A back-end says nullopt when it has no default, whereas the service answers with an empty
    // name.
    EXPECT_EQ(cups.Default(), std::nullopt);
    EXPECT_THROW(cups.SendRaw("nenhuma", "x", "y"), GeneralError);
    ::unsetenv("CUPS_SERVER");
}

} // namespace
} // namespace vornu::textprint
