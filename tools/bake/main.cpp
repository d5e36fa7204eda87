#include <malloc.h>
#include <CLI/CLI.hpp>
#include <iostream>

#include "bakery.hpp"

int main(int argc, char** argv) try {
  CLI::App app("Bakes the SVG scenes into pictures and scene files.");
  std::string source;
  std::string target;
  app.add_option("SOURCE", source, "The folder of SVG files, with the kit in it")->required();
  app.add_option("TARGET", target, "The folder of baked assets")->required();
  CLI11_PARSE(app, argc, argv);

#ifdef __GLIBC__
  // Each picture is drawn on surfaces of its own, megabytes each. Kept on the heap, and the heap kept whole,
  // the next picture finds that memory in place; fresh, it would cost a fault every page.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
#endif
  latchkey::bake::bakeAll(source, target, std::cout);
  return 0;
} catch (const std::exception& failure) {
  std::cerr << failure.what() << '\n';
  return 1;
}
