/*
 * Renders a JSON sound source to a WAV file, both named on the command line, and exits with 1 and
 * a message on failure.
 */
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "sound.hpp"
#include "wav.hpp"

int main(int argc, char** argv) try {
  namespace synth = latchkey::synth;

  std::string source;
  std::string output;
  CLI::App app("Synthesises one of Latchkey's sounds.", "latchkey-synth");
  app.add_option("SOURCE", source, "JSON source of the sound")->required();
  app.add_option("OUTPUT", output, "WAV file to write")->required();
  CLI11_PARSE(app, argc, argv);

  try {
    std::ifstream file(source);
    if (!file) throw std::runtime_error("cannot open the file");
    synth::writeWav(output, synth::renderSound(synth::Json::parse(file)));
  } catch (const std::exception& error) {
    // Parsing, rendering and writing all fail through here, so each message starts with the source
    // it concerns.
    throw std::runtime_error(source + ": " + error.what());
  }
  return 0;
} catch (const std::exception& failure) {
  std::cerr << failure.what() << '\n';
  return 1;
}
