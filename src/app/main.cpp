#include "app/CommandLine.h"
#include "app/HeadlessRun.h"

int main(int argc, char** argv) {
  throng::app::Options options;
  if (auto exitCode = throng::app::ParseCommandLine(argc, argv, options)) return *exitCode;
  // The window arrives with the presentation layer; until then every run is headless.
  return throng::app::RunHeadless(options);
}
