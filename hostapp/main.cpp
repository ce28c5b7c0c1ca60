// vornu-host: the stand-in for the ERP that loads the add-on.
#include "hostapp/HostCommands.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return vornu::hostapp::RunHost(args, std::cout, std::cerr);
}
