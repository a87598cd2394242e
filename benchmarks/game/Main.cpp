// The game's benchmarks; `--view NAME WIDTH HEIGHT` makes this process one of the drawn
// views instead (Views.h), which the drawn rows start.

#include <benchmark/benchmark.h>
#include <signal.h>

#include <cstdlib>
#include <string>

#include "benchmarks/game/Views.h"

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--view")
        return bench::ServeView(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    signal(SIGPIPE, SIG_IGN);  // a view that died is reported, not fatal
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    bench::StopViews();
    benchmark::Shutdown();
    return 0;
}
