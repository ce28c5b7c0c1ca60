// vornu-demo-data DIR: creates a data folder with the demo firm, ready for the host program.
#include "server/DemoData.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help") {
        std::cerr << "usage: vornu-demo-data DIR\n"
                     "Creates DIR (missing or empty) with the schemas and the demo firm's data.\n";
        return argc == 2 ? 0 : 2;
    }
    try {
        vornu::server::WriteDemoData(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "vornu-demo-data: " << e.what() << "\n";
        return 1;
    }
    std::cout << "Demo data written to " << argv[1] << "\n";
    return 0;
}
