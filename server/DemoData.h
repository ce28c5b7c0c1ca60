#pragma once
// The demo data folder: a small meat-packing firm a newcomer can explore with the host program — two
// companies (plant and branch) with logos, customers, suppliers (cattle ranchers and partner plants), a
// carrier, the product master and the firm's configuration.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vornu::db {
class Session;
}

namespace vornu::server {

// Creates the folder (it must be missing or empty), its schemas and settings, the folder of its label
// printer ("impressoras/ETIQUETAS"), and writes the demo rows, whole or not at all (see BuildFolderInPlace). Raises GeneralError when the folder already holds files.
void WriteDemoData(const std::filesystem::path& folder);

// The demo firm in an empty database of the shared server (a libpq connection string): refused before
// anything is written, naming what the database holds, when it holds anything of its own; then the
// schemas and routines, and the rows in one transaction of their own. The demo's sample files go to
// `files` when it is not empty (see WriteDemoServerFiles), after the rows: `files` is checked first.
void WriteDemoServerData(const std::string& conninfo, const std::filesystem::path& files = {});
// The files a user of a server database keeps on the workstation: the supplier files (import/) and the
// sample workbook (planilhas/), in a folder that is missing or empty (GeneralError otherwise). Printers
// are the workstation's own there, so no printer folder is made.
void WriteDemoServerFiles(const std::filesystem::path& folder);
// Raises GeneralError when the folder exists and is not an empty folder.
void RequireEmptyOrMissingFolder(const std::filesystem::path& folder);

class Fixture;

// The rows alone, on a session whose schemas exist (tests use a database in memory).
void FillDemoData(db::Session& session);
// Every step of FillDemoData on a fixture, inside whatever transaction the caller holds. The item
// import reads its files through the library's readers, which need a session.
void FillDemoRows(Fixture& fx);
// The shipments waiting for their guides and certificates (DemoShipments.cpp); called by FillDemoData.
void FillDemoShipments(Fixture& fx);
// The receiving orders of both companies and what they name (DemoReceiving.cpp); called by FillDemoData
// after the shipments, whose entry batches come first.
void FillDemoReceptions(Fixture& fx);
// The label layout of the demo's pallet model and a palletised reception (DemoPallets.cpp); called by
// FillDemoReceptions.
void FillDemoPallets(Fixture& fx);
// The livestock references and the traced rows of a slaughter and a finished-product reception
// (DemoTraceability.cpp); called by FillDemoReceptions.
void FillDemoTraceability(Fixture& fx);
// The receivable products, one product of each reception rule and the production orders that programmed
// items name (DemoItemRules.cpp); called by FillDemoReceptions.
void FillDemoItemRules(Fixture& fx);
// A purchase to generate items from its NF-e and a customer return with its bulletin and batch
// (DemoReceivingReturns.cpp); called by FillDemoData after the receptions.
void FillDemoReceivingReturns(Fixture& fx);
// The receptions waiting for their release or closing, with their imported supplier files
// and the rule-4 supplier's next NF-e with its file layout and product codes (DemoReceivingClosing.cpp);
// called by FillDemoData after the other receptions and the item import.
void FillDemoReceivingClosing(Fixture& fx);

// The sample traced-rows workbook in the folder's "planilhas" (DemoPlanilhas.cpp); called by WriteDemoData.
void WriteDemoWorkbooks(const std::filesystem::path& folder);
// The item import: file layouts, a supplier and an open reception per layout, the import's parameters
// and a pending import with its stored file (DemoImport.cpp); called by FillDemoData after the receptions.
void FillDemoImports(Fixture& fx);
// The supplier files of every format, a clean one and one with inconsistencies each: (file name, bytes).
std::vector<std::pair<std::string, std::string>> DemoImportFiles();
// The rule-4 supplier's file for its NF-e 1307, which no reception has yet (DemoReceivingClosing.cpp).
std::pair<std::string, std::string> DemoRule4SupplierFile();
// Writes them, and the rule-4 supplier's file, into the folder's import/ subfolder.
void WriteDemoImportFiles(const std::filesystem::path& folder);
// A valid 44-digit NF-e access key of the issuer's CNPJ digits (state 41, 2612, model 55) with its check
// digit, and the CNPJ digits of the demo entity with that code (DemoReceiving.cpp).
std::string DemoAccessKey(const std::string& cnpj, int serie, long long numero);
std::string DemoEntityCnpj(Fixture& fx, int codigoEntidade);

// A company logo as a Windows bitmap (BMP bytes): a simple emblem in the company's colours.
std::string DemoLogoBitmap(unsigned rgb, int width = 160, int height = 64);

} // namespace vornu::server
