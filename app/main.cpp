#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/World.h"

int main(int argc, char** argv) {
    eng::World world;
    eng::Log::Info("Tilecrawl starting");
    return 0;
}
