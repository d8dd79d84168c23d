#include "core/Log.h"

int main(int, char**) {
    core::Log::write("Solvra starting");
    return 0;
}
