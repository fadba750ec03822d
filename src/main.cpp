// Brimble Pet Town: command line in, game out.

#include "game.h"

int main(int argc, char** argv) {
  const brimble::GameEntry game = brimble::MakeGame();
  brimble::AppOptions options;
  if (auto exitCode = brimble::ParseCommandLine(argc, argv, options, game)) return *exitCode;
  return brimble::RunApplication(options, game);
}
