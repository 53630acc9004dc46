#include "app/KeyfallApp.h"

int main(int argc, char** argv) {
    return RunKeyfall(argc, argv);
}
