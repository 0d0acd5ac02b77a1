#include "engine/core/World.h"

int main(int argc, char** argv) {
    eng::World world;
    return 0;
}
