#pragma once
// The print command's test fixture: a fresh demo folder in a private temporary folder, the host program
// run as a user runs it (no print server, one folder printer "teste"), and what the tests read back.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace vornu::test::print {

namespace fs = std::filesystem;

struct HostResult {
    int status;
    std::string out;   // standard output
    std::string err;   // standard error
};

inline std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class PrintProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        dir = temp.path().toStdString();
        data = dir + "/demo";
        printers = dir + "/printer";
        fs::create_directories(printers);
        ASSERT_EQ(Host({"init-demo", data}).status, 0);
    }

    // The program with no print server and one folder printer, "teste". A file-size limit (bytes, 0 for
    // none) stands for a full disk: no file the program writes grows past it, and the signal the kernel
    // sends for it is ignored, so each write fails as on a full file system.
    HostResult Host(const std::vector<std::string>& args, long long fileSizeLimit = 0) {
        std::string command = "VORNU_PRINTER_CUPS=0 VORNU_PRINTER_FOLDERS=" + Quote("teste=" + printers) + " ";
        if (fileSizeLimit > 0) {
            command = "trap '' XFSZ; " + command + "prlimit --fsize=" + std::to_string(fileSizeLimit) + " ";
        }
        command += VORNU_HOST_PROGRAM;
        for (const std::string& arg : args) command += " " + Quote(arg);
        const std::string errFile = dir + "/stderr.txt";
        command += " 2>" + Quote(errFile);
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return {-1, "popen failed", ""};
        std::string output;
        std::array<char, 4096> buffer{};
        while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
        const int status = pclose(pipe);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output, Slurp(errFile)};
    }
    HostResult Print(std::vector<std::string> args, bool standIn = true, long long fileSizeLimit = 0) {
        args.insert(args.begin(), {"print", "--data", data});
        if (standIn) {
            args.push_back("--library");
            args.push_back(VORNU_PRINT_ADDON);
        }
        return Host(args, fileSizeLimit);
    }
    std::string Sql(const std::string& statement) { return Host({"sql", "--data", data, statement}).out; }
    // Entry lots stamped with a document number, and the orders left under key 0.
    std::string Stamped(int numero) {
        return Sql("SELECT COUNT(*) N FROM VORNU_PCP.LOTE_ENTRADA WHERE NUMERO_DOCUMENTO = " + std::to_string(numero));
    }
    bool NoFilesBeside(const std::string& target) {
        for (const auto& e : fs::directory_iterator(fs::path(target).parent_path())) {
            if (e.path().filename().string().starts_with(fs::path(target).filename().string())) return false;
        }
        return true;
    }

    QTemporaryDir temp;
    std::string dir, data, printers;
};

} // namespace vornu::test::print
