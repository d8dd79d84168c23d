#include "core/Log.h"
#include "core/RunLoop.h"

int main(int, char**) {
    core::RunLoop& loop = core::RunLoop::main();
    loop.claimCurrentThread();
    loop.post([&loop] {
        core::Log::write("Solvra started");
        loop.stop();
    });
    loop.run();
    return 0;
}
