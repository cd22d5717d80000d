// make bench: every figure of the game, one line each (comparison lines after the figures they
// compare). `ardentfall-bench NAME...` runs some.

#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>

#include "bench.h"

namespace bench {
void draw();
void startup(Results& results);
void level(Results& results);
void memory(Results& results);
void navcrowd();
void crowd(Results& results);
}  // namespace bench
void benchClash(bench::Results& results);
void benchBarrage(bench::Results& results);

int main(int argc, char** argv) {
    struct Figure {
        const char* name;
        std::function<void(bench::Results&)> run;
    };
    // The level is compared with the barrage and the crowd with the clash, so each comes after.
    const Figure figures[] = {
        {"barrage", benchBarrage},
        {"clash", benchClash},
        {"crowd", bench::crowd},
        {"level", bench::level},
        {"startup", bench::startup},
        {"memory", bench::memory},
        {"draw", [](bench::Results&) { bench::draw(); }},
        {"navcrowd", [](bench::Results&) { bench::navcrowd(); }},
    };
    bench::Results results;
    for (const Figure& f : figures) {
        bool wanted = argc < 2;
        for (int i = 1; i < argc; ++i) wanted |= std::string_view(argv[i]) == f.name;
        if (wanted) {
            f.run(results);
            std::fflush(stdout);
        }
    }
    return 0;
}
