// The measure the game is held to: a bare window that opens, clears and presents once, as the game's does.
// With --stay it then waits for events as an idle program would, until it is told to quit.
#include <SDL.h>

#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
  const bool stay = argc > 1 && std::string_view(argv[1]) == "--stay";
  // As in the game: software drawing goes straight to the window, not through a hidden GPU renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1200, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer == nullptr) return 1;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  if (!stay) std::_Exit(0);
  for (SDL_Event event; SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT;) {
  }
  SDL_Quit();
  return 0;
}
