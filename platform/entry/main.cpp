// The process entry: the arguments joined into the program's command-line
// text, a front end chosen, the program run on it.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/core.h"
#include "platform/entry/front_end_choice.h"

int main(int argc, char** argv) {
    const std::string commandLine = platform::JoinCommandLine(argc, argv);

    // Without any front end the program cannot run at all: say so and fail,
    // before anything of the program is touched.
    std::string problem;
    std::unique_ptr<platform::FrontEnd> frontEnd = platform::OpenFirstFrontEnd(platform::FrontEndOpeners(), &problem);
    if (!frontEnd) {
        fprintf(stderr, "zornpad: cannot start: %s\n", problem.c_str());
        return 1;
    }
    platform::StartPlatform(frontEnd.get());
    const int status = platform::RunWinMain(commandLine.c_str());
    platform::SetFrontEnd(nullptr);
    frontEnd.reset();  // gives back what the front end took over
    return status;
}
