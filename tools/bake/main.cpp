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

  latchkey::bake::bakeAll(source, target, std::cout);
  return 0;
} catch (const std::exception& failure) {
  std::cerr << failure.what() << '\n';
  return 1;
}
