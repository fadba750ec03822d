// Brimble Pet Town: command line in, game out.

#include "game.h"

int main(int argc, char** argv) {
  brimble::AppOptions options;
  if (auto exitCode = brimble::ParseCommandLine(argc, argv, options)) return *exitCode;
  return brimble::RunApplication(options, brimble::MakeGame());
}
