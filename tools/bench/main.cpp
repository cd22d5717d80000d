// make bench: every figure of the game, one line each. `ardentfall-bench NAME...` runs some.

#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>

#include "bench.h"

namespace bench {
void draw();
void startup();
}
void benchClash();
void benchBarrage();

int main(int argc, char** argv) {
    struct Figure {
        const char* name;
        std::function<void()> run;
    };
    const Figure figures[] = {
        {"clash", benchClash},
        {"barrage", benchBarrage},
        {"draw", bench::draw},
        {"startup", bench::startup},
    };
    for (const Figure& f : figures) {
        bool wanted = argc < 2;
        for (int i = 1; i < argc; ++i) wanted |= std::string_view(argv[i]) == f.name;
        if (wanted) {
            f.run();
            std::fflush(stdout);
        }
    }
    return 0;
}
