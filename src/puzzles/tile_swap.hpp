#pragma once

#include <optional>

#include "puzzles/step.hpp"

namespace latchkey {

/// The rules of a board on which neighbouring tiles exchange pictures. Tiles are numbered from 1, and a
/// picture is a frame number.
struct TileBoard {
  enum class Kind {
    /// A tap on a tile beside the one blank moves it there.
    blankTile,
    /// Any tile, then any neighbour.
    pair,
    /// A piece, then an empty neighbour.
    pieceToEmpty,
  };

  /// What a tap leaves selected. With two tiles selected, they swap.
  using Selection = std::vector<int>;

  Kind kind = Kind::blankTile;
  /// The picture of the blank, or of an empty tile.
  int blank = 0;
  /// Each tile's picture.
  std::vector<int> layout;
  /// Each tile's neighbours.
  std::vector<std::vector<int>> neighbours;
  /// The picture that each tile must show; 0 where any will do.
  std::vector<int> goal;

  Selection tap(const Selection& before, int tile) const;
  void swap(int one, int other);
  bool solved() const;
};

struct TileSwap {
  /// The tiles are prefix1, prefix2, ...
  std::string prefix = "m";
  /// As it starts at every entry of the stage.
  TileBoard board;
  Glow glow;
  Condition gates;
  Step tail;
};

/// The goal is tested after every move, and at no other time.
Step tileSwap(const TileSwap& rules);

inline constexpr Glow whiteTileGlow{.colour = 0xFFFFFF, .blur = 7, .strength = 2};
inline constexpr Glow yellowTileGlow{.colour = 0xFFFF00, .blur = 4, .strength = 3};

}  // namespace latchkey
