#pragma once

// A memory game on a grid of cells: each round lights a few of them for a moment, and the player must then
// tap as many, all of them lit ones.

#include <functional>
#include <optional>
#include <vector>

namespace latchkey {

/// The rules of one game, apart from the clips that show it: seven rounds of four lit cells among 25.
class MemoryGrid {
 public:
  static constexpr int cells = 25;
  static constexpr int rounds = 7;
  static constexpr int litPerRound = 4;

  /// Deals from a shuffle of the cells made with `random`, numbers in [0, 1).
  explicit MemoryGrid(std::function<double()> random);

  /// The next round's lit cells. Rounds 1 to 6 go along one shuffle, each beginning on the last cell of the
  /// round before; round 7 is dealt from a fresh one.
  const std::vector<int>& deal();
  /// The round being played, from 1 once dealt.
  int round() const { return round_; }
  /// Which of the two lit looks the round shows its cells and the taps in: 2 or 3.
  int look() const;

  /// Takes a tap on a cell; the round's last tap returns whether the round was right. Every tap on a lit
  /// cell is a hit, so one lit cell tapped four times is right too.
  std::optional<bool> tap(int cell);

 private:
  std::function<double()> random_;
  std::vector<int> shuffle_;
  std::vector<int> lit_;
  std::vector<int> taps_;
  int round_ = 0;
};

}  // namespace latchkey
